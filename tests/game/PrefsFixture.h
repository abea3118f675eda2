#pragma once
// A fresh engine and an empty preference store in a temporary folder, per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game::test {

class PrefsFixture : public ::testing::Test {
 protected:
  PrefsFixture() {
    engine::Log::SetConsoleEcho(false);
    dir_ = std::filesystem::temp_directory_path() /
           ("bw-game-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
  }
  ~PrefsFixture() override {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    engine::Log::SetConsoleEcho(true);
  }

  std::filesystem::path dir_;
  engine::Engine engine_;
};

}  // namespace game::test
