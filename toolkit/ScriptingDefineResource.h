#pragma once
// Which platform service integrations the build was configured with. Build configuration only: nothing
// reads these flags at run time.

#include "engine/assets/DataAsset.h"

namespace QuorvinExtra {

class ScriptingDefineResource : public engine::DataAsset<ScriptingDefineResource> {
 public:
  static constexpr const char* kAssetName = "ScriptingDefineResource";

  /// The mobile-services runtime (ads mediation, notifications and game-services host).
  bool useEasyMobilePro = true;
  /// Analytics in general.
  bool useAnalytics = true;
  /// The ad network SDK used directly.
  bool useAppLovin = true;
  /// The attribution SDK.
  bool useAppsFlyer = true;
  /// The social/app-events SDK.
  bool useFacebook = true;
  /// The game-services login.
  bool useGPGS = true;
  /// The game-analytics SDK.
  bool useGameAnalytics = true;

  static void Describe(engine::FieldList<ScriptingDefineResource>& f);
};

}  // namespace QuorvinExtra
