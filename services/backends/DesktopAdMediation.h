#pragma once
// The ad mediation on the desktop: two simulated networks that behave like real ones. An ad takes time to
// load, may fail to fill, and shows as the game's own house ad (DesktopAdOverlay) until the player closes
// it; its completion events follow the close. Both networks start loading both kinds at once, and load the
// next ad of a kind after one is shown. Fill, load time and the seed are settings (the environment's
// BRINDLEWICK_AD_FILL, BRINDLEWICK_AD_LOAD_SECONDS, BRINDLEWICK_AD_SEED), so a run repeats, and headless
// scripts switch the fill with the commands "Ads:AlwaysFill" and "Ads:NeverFill".

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "services/AdMediation.h"
#include "services/backends/SimulatedAdLoad.h"

namespace QuorvinExtra {

class DesktopAdMediation : public AdMediation {
 public:
  /// How the simulated networks behave.
  struct Settings {
    /// Share of loads that fill (0..1).
    float fillRate = 0.9f;
    /// Seconds of real time a load takes.
    float loadSeconds = 1.5f;
    /// Seconds of real time an interstitial runs before it can be closed.
    float interstitialSeconds = 3;
    /// Seconds of real time a rewarded ad must be watched.
    float rewardedSeconds = 5;
    /// Seed of the fill draws.
    uint32_t seed = 1;
  };

  /// The network the game's direct backend also talks to, then the house network.
  static constexpr const char* kDirectNetwork = "AppLovin";
  static constexpr const char* kHouseNetwork = "HouseAds";

  /// Settings from the environment over the defaults; every load starts at once.
  DesktopAdMediation();
  explicit DesktopAdMediation(const Settings& settings);

  /// Script command: every load from now on fills.
  static constexpr const char* kAlwaysFillCommand = "Ads:AlwaysFill";
  /// Script command: no load from now on fills.
  static constexpr const char* kNeverFillCommand = "Ads:NeverFill";

  /// Replaces the settings (and reseeds); ads already loaded stay loaded.
  void Configure(const Settings& settings);
  const Settings& settings() const { return settings_; }
  /// The defaults with what the environment sets; a value that does not parse is logged and ignored.
  static Settings FromEnvironment();
  /// Whether the next load fills, by the settings' rate and the seeded draws.
  bool DrawFill();

  std::vector<std::string> Networks() const override { return {kDirectNetwork, kHouseNetwork}; }
  bool IsInterstitialReady(const std::string& network) override { return IsReady(network, Kind::Interstitial); }
  void LoadInterstitial(const std::string& network) override { Load(network, Kind::Interstitial); }
  void ShowInterstitial(const std::string& network) override { Show(network, Kind::Interstitial); }
  bool IsRewardedReady(const std::string& network) override { return IsReady(network, Kind::Rewarded); }
  void LoadRewarded(const std::string& network) override { Load(network, Kind::Rewarded); }
  void ShowRewarded(const std::string& network) override { Show(network, Kind::Rewarded); }
  bool IsRewardedReadyOnDefault() override { return IsReady(kDirectNetwork, Kind::Rewarded); }

  /// Whether an ad is on screen.
  bool showing() const { return showing_; }

 private:
  enum class Kind { Interstitial, Rewarded };
  using Slot = SimulatedAdLoad;

  Slot& SlotOf(const std::string& network, Kind kind);
  bool IsReady(const std::string& network, Kind kind);
  void Load(const std::string& network, Kind kind);
  void Show(const std::string& network, Kind kind);
  void LoadAll();
  void SetFillRate(float fill);

  Settings settings_;
  std::mt19937 random_;
  std::map<std::pair<std::string, Kind>, Slot> slots_;
  bool showing_ = false;
};

}  // namespace QuorvinExtra
