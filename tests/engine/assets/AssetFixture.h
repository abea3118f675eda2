#pragma once
// A fresh engine and a private assets folder per test: the folder is a temp directory the test writes its
// fixture files into, and the environment override is cleared so a developer's setting cannot leak in.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

namespace engine::test {

class AssetFixture : public ::testing::Test {
 protected:
  AssetFixture() {
    if (const char* env = std::getenv(Assets::kRootVariable)) savedEnv_ = env;
    unsetenv(Assets::kRootVariable);
    std::filesystem::create_directories(root_ / "data");
    Assets::SetRoot(root_.path());
  }
  ~AssetFixture() override {
    TemplateRegistry::Clear();
    Assets::SetRoot({});
    if (savedEnv_) setenv(Assets::kRootVariable, savedEnv_->c_str(), 1);
  }

  /// Writes `text` to a file under the assets folder (folders are made as needed) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& text) {
    return root_.Write(relative, text);
  }

  /// The issue whose pointer is `pointer`, or null.
  static const LoadIssue* At(const LoadReport& report, const std::string& pointer) {
    for (const LoadIssue& i : report.issues()) {
      if (i.pointer == pointer) return &i;
    }
    return nullptr;
  }

  const std::filesystem::path& root() const { return root_.path(); }

  /// Runs `n` frames of 1/60 s.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
  }

  support::QuietLog quiet_;
  Engine engine;

 private:
  support::TempDir root_{"bw-assets"};
  std::optional<std::string> savedEnv_;
};

}  // namespace engine::test
