#pragma once
// A fresh engine per test with everything the platform services touch made private to the test: an empty
// preference store and data directory in a temporary folder, none of the developer's BRINDLEWICK_* settings,
// and no cached PublishingConfig. Log lines are captured, not printed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/BuildFlags.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/PublishingConfig.h"
#include "services/QEVersion.h"
#include "services/backends/DesktopSocialSdk.h"
#include "tests/support/QuietLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace services::test {

using support::ScopedEnv;

class ServicesFixture : public ::testing::Test {
 protected:
  using PublishingConfig = QuorvinExtra::PublishingConfig;

  ServicesFixture() {
    engine::Log::ClearRunLog();
    engine::DataDirectory::Override(dir_);
    engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
    engine::BuildFlags::Set(false, false);
  }
  ~ServicesFixture() override {
    engine::BuildFlags::Set(false, false);
    engine::PlayerPrefs::Close();
    engine::DataDirectory::Override({});
  }

  /// Runs `n` frames of `dt` seconds each.
  void Step(int n = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine_.Frame(dt);
  }

  /// The text of every captured log line, oldest first.
  static std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::Log::RunLog()) lines.push_back(line.text);
    return lines;
  }
  /// True when some captured line contains `text`.
  static bool LogContains(const std::string& text) {
    for (const engine::LogLine& line : engine::Log::RunLog()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  /// A configuration with every field set and none from the environment, installed as the cached asset.
  static const PublishingConfig* InstallConfig(std::string package, std::string appsFlyerKey, std::string appLovinKey) {
    auto config = std::make_unique<PublishingConfig>();
    config->googleAppPackageName = std::move(package);
    config->appsFlyerDevKey = std::move(appsFlyerKey);
    config->appLovinKey = std::move(appLovinKey);
    return PublishingConfig::Install(PublishingConfig::kAssetName, std::move(config));
  }

  support::QuietLog quiet_;
  support::TempDir folder_{"bw-services"};
  const std::filesystem::path& dir_ = folder_.path();

 private:
  // None of the developer's own settings may leak into a test.
  ScopedEnv package_{PublishingConfig::kPackageNameVariable, std::nullopt};
  ScopedEnv appleId_{PublishingConfig::kAppleAppIdVariable, std::nullopt};
  ScopedEnv appleBundle_{PublishingConfig::kAppleBundleIdVariable, std::nullopt};
  ScopedEnv appLovin_{PublishingConfig::kAppLovinKeyVariable, std::nullopt};
  ScopedEnv appsFlyer_{PublishingConfig::kAppsFlyerKeyVariable, std::nullopt};
  ScopedEnv social_{QuorvinExtra::DesktopSocialSdk::kAppIdVariable, std::nullopt};
  ScopedEnv versionUrl_{QuorvinExtra::QEVersion::kEndpointVariable, std::nullopt};
  ScopedEnv assets_{engine::Assets::kRootVariable, std::nullopt};  // the source tree's assets/

 protected:
  engine::Engine engine_;
};

}  // namespace services::test
