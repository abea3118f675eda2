/*
 * Loads the publishing settings once, lays environment values over them and checks them for a
 * build. Instance() works on a private copy, applies the environment and only then installs it in
 * the asset cache, from which later calls are served. OnBuildPostScript() reads whatever values
 * the object holds, so overrides count only if ApplyEnvironment() ran on it before.
 */
#include "services/PublishingConfig.h"

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace QuorvinExtra {
namespace {

// True (and `field` replaced) when the variable holds a value.
bool Override(std::string& field, const char* variable) {
  const char* value = std::getenv(variable);
  // An unset variable gives null and a blank one an empty string; both leave the asset's value in
  // place.
  if (!value || !*value) return false;
  field = value;
  return true;
}

}  // namespace

void PublishingConfig::Describe(engine::FieldList<PublishingConfig>& f) {
  f.Add("googleAppPackageName", &PublishingConfig::googleAppPackageName)
      .Add("appleAppId", &PublishingConfig::appleAppId)
      .Add("appleAppBundleId", &PublishingConfig::appleAppBundleId)
      .Add("adsEnabled", &PublishingConfig::adsEnabled)
      .Add("interstitialEnabled", &PublishingConfig::interstitialEnabled)
      .Add("interstitialInterval", &PublishingConfig::interstitialInterval)
      .Add("interstitialIntervalPostRewarded", &PublishingConfig::interstitialIntervalPostRewarded)
      .Add("appLovinKey", &PublishingConfig::appLovinKey)
      .Add("appsFlyerDevKey", &PublishingConfig::appsFlyerDevKey);
}

const PublishingConfig* PublishingConfig::Instance() {
  // The cache holds read-only assets, so the environment is laid over a fresh copy before it goes in. A
  // missing file goes through Get(), which reports it once and remembers it.
  if (IsCached(kAssetName) || !engine::Assets::HasData(kAssetName)) return Get(kAssetName);
  engine::LoadReport report;
  std::unique_ptr<PublishingConfig> config = Load(kAssetName, report);
  // A file that exists but does not load takes the same route as a missing one.
  if (!config) return Get(kAssetName);
  config->ApplyEnvironment();
  return Install(kAssetName, std::move(config));
}

void PublishingConfig::ApplyEnvironment() {
  std::vector<std::string> taken;
  // Each row ties a field to its variable and the name used in the log. Only these five strings
  // can be overridden; ad switches and intervals come from the asset.
  const struct {
    std::string* field;
    const char* variable;
    const char* name;
  } settings[] = {
      {&googleAppPackageName, kPackageNameVariable, "googleAppPackageName"},
      {&appleAppId, kAppleAppIdVariable, "appleAppId"},
      {&appleAppBundleId, kAppleBundleIdVariable, "appleAppBundleId"},
      {&appLovinKey, kAppLovinKeyVariable, "appLovinKey"},
      {&appsFlyerDevKey, kAppsFlyerKeyVariable, "appsFlyerDevKey"},
  };
  for (const auto& s : settings) {
    // Only names go into the list, such as "appleAppId (BRINDLEWICK_APPLE_APP_ID)", because some
    // of the values are keys.
    if (Override(*s.field, s.variable)) taken.push_back(std::string(s.name) + " (" + s.variable + ")");
  }
  if (taken.empty()) return;
  std::string list;
  for (const std::string& t : taken) list += (list.empty() ? "" : ", ") + t;
  engine::Log::Info("PublishingConfig: from the environment: " + list);
}

std::string PublishingConfig::OnBuildPostScript() const {
  std::vector<const char*> problems;
  if (googleAppPackageName.empty() || googleAppPackageName.find('?') != std::string::npos) {
    problems.push_back("NULL GOOGLE APP PACKAGE NAME");
  }
  if (appsFlyerDevKey.empty()) problems.push_back("NULL APPSFLYER KEY");
  if (appLovinKey.empty()) problems.push_back("NULL APPLOVIN KEY");
  std::string text;
  for (const char* p : problems) {
    // The separator goes before every entry but the first, so a single problem has no trailing
    // comma.
    if (!text.empty()) text += ",\n";
    text += p;
  }
  return text;
}

}  // namespace QuorvinExtra
