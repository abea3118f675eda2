#pragma once
// A fresh engine and a private assets folder per test: the folder is a temp directory the test writes its
// fixture files into, and the environment override is cleared so a developer's setting cannot leak in.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::test {

class AssetFixture : public ::testing::Test {
 protected:
  AssetFixture() {
    Log::SetConsoleEcho(false);
    if (const char* env = std::getenv(Assets::kRootVariable)) savedEnv_ = env;
    unsetenv(Assets::kRootVariable);
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("bw-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
    Assets::SetRoot(root_);
  }
  ~AssetFixture() override {
    TemplateRegistry::Clear();
    Assets::SetRoot({});
    if (savedEnv_) setenv(Assets::kRootVariable, savedEnv_->c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    Log::SetConsoleEcho(true);
  }

  /// Writes `text` to a file under the assets folder (folders are made as needed) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }

  /// The issue whose pointer is `pointer`, or null.
  static const LoadIssue* At(const LoadReport& report, const std::string& pointer) {
    for (const LoadIssue& i : report.issues()) {
      if (i.pointer == pointer) return &i;
    }
    return nullptr;
  }

  const std::filesystem::path& root() const { return root_; }

  /// Runs `n` frames of 1/60 s.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
  }

  Engine engine;

 private:
  std::filesystem::path root_;
  std::optional<std::string> savedEnv_;
};

}  // namespace engine::test
