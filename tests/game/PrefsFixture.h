#pragma once
// A fresh engine and an empty preference store in a temporary folder, per test.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

namespace game::test {

class PrefsFixture : public ::testing::Test {
 protected:
  PrefsFixture() { engine::PlayerPrefs::Open(dir_ / "prefs.sqlite"); }
  ~PrefsFixture() override { engine::PlayerPrefs::Close(); }

 private:
  support::QuietLog quiet_;
  support::TempDir folder_{"bw-game"};

 protected:
  const std::filesystem::path& dir_ = folder_.path();
  engine::Engine engine_;
};

}  // namespace game::test
