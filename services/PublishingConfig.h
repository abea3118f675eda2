#pragma once
// The publishing configuration: store identities, SDK keys and ad switches of one build. Identities and
// keys are settings: the asset file holds placeholders and the environment variables below replace them
// when the asset loads. None of them is compiled in, and none is ever written to a log.

#include <cstdint>
#include <string>

#include "engine/assets/DataAsset.h"

namespace QuorvinExtra {

class PublishingConfig : public engine::DataAsset<PublishingConfig> {
 public:
  static constexpr const char* kAssetName = "PublishingConfig";

  // Environment variables that override the asset's settings (an empty value overrides nothing).
  static constexpr const char* kPackageNameVariable = "BRINDLEWICK_PACKAGE_NAME";
  static constexpr const char* kAppleAppIdVariable = "BRINDLEWICK_APPLE_APP_ID";
  static constexpr const char* kAppleBundleIdVariable = "BRINDLEWICK_APPLE_BUNDLE_ID";
  static constexpr const char* kAppLovinKeyVariable = "BRINDLEWICK_APPLOVIN_KEY";
  static constexpr const char* kAppsFlyerKeyVariable = "BRINDLEWICK_APPSFLYER_KEY";

  /// The Android package id (also the attribution SDK's application id). The placeholder fails the build check.
  std::string googleAppPackageName = "com.company.???";
  /// The numeric application id in the other platform's store.
  std::string appleAppId = "???";
  /// The bundle id on the other platform.
  std::string appleAppBundleId = "com.company.???";
  /// Whether screens offer rewarded-ad buttons at all.
  bool adsEnabled = true;
  /// Master switch for interstitials.
  bool interstitialEnabled = true;
  /// Minimum time between the starts of two interstitials (seconds).
  int64_t interstitialInterval = 30;
  /// Minimum time between a completed rewarded ad and the next interstitial (seconds).
  int64_t interstitialIntervalPostRewarded = 30;
  /// SDK key of the ad network (86 characters of letters, digits, "-" and "_"); a secret.
  std::string appLovinKey;
  /// Developer key of the attribution SDK (22 letters); a secret.
  std::string appsFlyerDevKey;

  /// The configuration, loaded on first use with the environment's settings applied; null when the asset is
  /// missing. Loaded again after Unload.
  static const PublishingConfig* Instance();

  /// Replaces identities and keys by the environment variables that are set and not empty; logs the names of
  /// the settings taken from the environment (never their values).
  void ApplyEnvironment();

  /// The build check: "NULL GOOGLE APP PACKAGE NAME" (empty, or contains "?"), "NULL APPSFLYER KEY",
  /// "NULL APPLOVIN KEY", in this order, joined by ",\n"; empty when the configuration is complete.
  std::string OnBuildPostScript() const;

  static void Describe(engine::FieldList<PublishingConfig>& f);
};

}  // namespace QuorvinExtra
