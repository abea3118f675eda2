// The ads facade over the desktop ad network: rewarded ads watched, closed early or not filled, the
// interstitial pacing and its stamps, and the walk over the networks.

#include "services/AdsCore.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/BuildFlags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/LocalClock.h"
#include "services/AdsCoreEasy.h"
#include "services/PlatformServices.h"
#include "services/backends/DesktopAdMediation.h"
#include "services/backends/DesktopAdOverlay.h"
#include "tests/services/AnalyticsSinkFiles.h"
#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::AdsCore;
using QuorvinExtra::DesktopAdMediation;
using QuorvinExtra::DesktopAdOverlay;
using QuorvinExtra::PlatformServices;
using QuorvinExtra::RewardedAdsType;

// Two kinds of time are in play here. Loading and ad countdowns follow the frames that Wait steps,
// while stamps and pacing follow LocalClock, which stands still until a test calls Advance. A test
// that needs both has to move both.
class AdsCoreTest : public services::test::ServicesFixture {
 protected:
  // With the clock held still, a stamp can be compared with NowTicks for equality even after many
  // frames.
  AdsCoreTest() { engine::LocalClock::Set({2026, 12, 26, 12, 0, 0}); }
  // The clock is shared by the whole process, so the fixed time would otherwise leak into later
  // tests.
  ~AdsCoreTest() override { engine::LocalClock::UseSystem(); }

  // The desktop network with these settings, started like the boot does, and a second to load.
  DesktopAdMediation& Network(float fill, float rewardedSeconds = 5, float interstitialSeconds = 3) {
    // With a fill of 1 every load succeeds and with 0 none does, so neither setting leaves the
    // result to chance.
    DesktopAdMediation::Settings s;
    s.fillRate = fill;
    s.loadSeconds = 1;
    s.rewardedSeconds = rewardedSeconds;
    s.interstitialSeconds = interstitialSeconds;
    auto network = std::make_unique<DesktopAdMediation>(s);
    // PlatformServices owns the network after the move; this reference lasts until another one is
    // installed.
    DesktopAdMediation& raw = *network;
    PlatformServices::Current().SetAdMediation(std::move(network));
    AdsCore::Init();
    Step(61);
    return raw;
  }

  static DesktopAdOverlay* Overlay() { return engine::FindObjectOfType<DesktopAdOverlay>(); }

  // Seconds of real time, frame by frame.
  void Wait(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }

  // Event names in the order they were written to the engine's file; lines without an event name
  // are passed over.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& line : services::test::ReadSink(dir_, "engine")) {
      if (line.is_object() && line.contains("event")) names.push_back(line["event"].get<std::string>());
    }
    return names;
  }

  struct Outcome {
    int completed = 0, skipped = 0, noAds = 0;
  };
  // The callbacks hold o by reference, so it has to outlive the ad.
  void Rewarded(Outcome& o, RewardedAdsType type = RewardedAdsType::Skip) {
    AdsCore::ShowRewarded(type, [&o] { ++o.completed; }, [&o] { ++o.skipped; }, [&o] { ++o.noAds; });
  }
};

TEST_F(AdsCoreTest, ARewardedAdWatchedToItsEndPaysOnceStampsAndReportsBothEvents) {
  Network(1.0f);
  Outcome o;
  Rewarded(o);
  ASSERT_NE(Overlay(), nullptr) << "a filled network shows the house ad";
  EXPECT_EQ(Overlay()->kind(), DesktopAdOverlay::Kind::Rewarded);
  // 301 frames, one past the 300 of a 5 s ad; the next test stops at 241 and gets a skip.
  Wait(5);
  Overlay()->Close();
  // A frame runs before the checks, so that the overlay is gone by the time it is looked up again.
  Step();
  EXPECT_EQ(o.completed, 1);
  EXPECT_EQ(o.skipped + o.noAds, 0);
  EXPECT_EQ(AdsCore::LastCompletedRewardTime(), AdsCore::NowTicks());
  // The stamp is stored as the decimal text of the tick count, which is why the reading side has
  // to cope with text that is no number.
  EXPECT_EQ(engine::PlayerPrefs::GetString(AdsCore::kRewardCompleteLastKey), std::to_string(AdsCore::NowTicks()));
  // Asking sends the first event at once; the second needs a completed ad, as the skip and no-fill
  // tests show by finding the first alone.
  EXPECT_EQ(Events(), (std::vector<std::string>{"seek_rewarded_ads", "watch_rewarded_ads"}));
  EXPECT_EQ(Overlay(), nullptr) << "closed";
}

TEST_F(AdsCoreTest, ARewardedAdClosedBeforeItsEndSkipsAndPaysNothing) {
  Network(1.0f);
  Outcome o;
  Rewarded(o);
  Wait(4);
  ASSERT_NE(Overlay(), nullptr);
  Overlay()->Close();
  Step();
  EXPECT_EQ(o.skipped, 1);
  EXPECT_EQ(o.completed + o.noAds, 0);
  // A skipped ad leaves no stamp, so it does not hold back the next interstitial.
  EXPECT_EQ(AdsCore::LastCompletedRewardTime(), 0);
  EXPECT_EQ(Events(), std::vector<std::string>{"seek_rewarded_ads"});
}

TEST_F(AdsCoreTest, NoFillRunsNoAdsOnceAndTheEditorGrantsTheRewardInstead) {
  Network(0.0f);
  Outcome o;
  Rewarded(o);
  // Both networks are asked to reload, yet the caller hears of the failure once, after the walk
  // has ended.
  EXPECT_EQ(o.noAds, 1);
  EXPECT_EQ(o.completed + o.skipped, 0);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(LogContains("EasyAds reward reload AppLovin"));
  EXPECT_TRUE(LogContains("EasyAds reward reload HouseAds"));
  EXPECT_TRUE(LogContains("No reward ads shown"));
  EXPECT_EQ(Events(), std::vector<std::string>{"seek_rewarded_ads"});
  AdsCore::ShowRewarded(RewardedAdsType::Skip, nullptr, nullptr, nullptr);  // no onNoAds: nothing runs

  // From here the code counts as running in the editor, where a request without fill completes and
  // is stamped like a watched ad.
  engine::BuildFlags::Set(true, false);
  Outcome editor;
  Rewarded(editor, RewardedAdsType::MultiplyCoin);
  EXPECT_EQ(editor.completed, 1);
  EXPECT_EQ(editor.noAds, 0);
  EXPECT_TRUE(LogContains("Auto reward ads on editor"));
  EXPECT_EQ(AdsCore::LastCompletedRewardTime(), AdsCore::NowTicks());
}

TEST_F(AdsCoreTest, InterstitialsArePacedByTheLastStartAndTheLastCompletedReward) {
  Network(1.0f);
  int shown = 0, refused = 0;
  auto ask = [&](bool force = false) {
    AdsCore::ShowInterstitial([&](bool ok) { ok ? ++shown : ++refused; }, force);
  };
  // A stamp of 0 lies in year one, so both intervals are long over and the first request goes
  // through.
  ask();  // both stamps are 0 on a fresh install
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(AdsCore::LastInterstitialTime(), AdsCore::NowTicks()) << "stamped at the start";
  Overlay()->Close();
  EXPECT_NE(Overlay(), nullptr) << "an interstitial cannot close before its countdown";
  // 181 frames carry it past the 3 s countdown, after which Close works.
  Wait(3);
  Overlay()->Close();
  Step();
  EXPECT_EQ(shown, 1);

  engine::LocalClock::Advance(29);
  Wait(2);  // the network loads the next one meanwhile
  ask();
  EXPECT_EQ(refused, 1) << "29 s after the last start";
  // The refused request did not move the stamp, so one more second makes exactly 30 since the
  // first start. That is enough: the limit itself is allowed.
  engine::LocalClock::Advance(1);
  ask();
  ASSERT_NE(Overlay(), nullptr) << "30 s after it";
  Wait(3);
  Overlay()->Close();
  Wait(2);
  EXPECT_EQ(shown, 2);

  // A reward completed 10 s ago blocks an interstitial although the last one started long ago; a skipped
  // reward would not count.
  engine::LocalClock::Advance(3600);
  // Written directly instead of watching an ad, to place the reward at a chosen distance: 10 s is
  // inside the interval, while the last start is an hour old.
  AdsCore::SetLastCompletedRewardTime(AdsCore::NowTicks() - 10 * AdsCore::kTicksPerSecond);
  ask();
  EXPECT_EQ(refused, 2);
  ask(true);
  ASSERT_NE(Overlay(), nullptr) << "force ignores both intervals";
  Wait(3);
  Overlay()->Close();
  Step();
  EXPECT_EQ(shown, 3);
}

TEST_F(AdsCoreTest, UnreadableStampsCountAsLongAgoAndSwitchedOffInterstitialsNeverShow) {
  Network(1.0f);
  // The whole text has to be a number that fits: "12x" is not read as 12, and the long row of
  // nines is too large for 64 bits. Each counts as 0, so a damaged stamp cannot block
  // interstitials for good.
  for (const char* text : {"", "12x", "99999999999999999999999", "-"}) {
    engine::PlayerPrefs::SetString(AdsCore::kInterstitialLastKey, text);
    EXPECT_EQ(AdsCore::LastInterstitialTime(), 0) << '"' << text << '"';
  }
  auto config = std::make_unique<PublishingConfig>();
  config->interstitialEnabled = false;
  PublishingConfig::Install(PublishingConfig::kAssetName, std::move(config));
  int refused = 0;
  // Asked with force, to show that the switch in the config wins over it; force skips the
  // intervals alone.
  AdsCore::ShowInterstitial([&](bool ok) { refused += ok ? 0 : 1; }, true);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(LogContains("Inter ads disabled"));
}

// A network that fails every call: the walk logs and moves on, and the caller hears "none".
struct ThrowingMediation : QuorvinExtra::AdMediation {
  // Two names, so that the test can see the walk go on to B after A has thrown.
  std::vector<std::string> Networks() const override { return {"A", "B"}; }
  bool IsInterstitialReady(const std::string& n) override { throw std::runtime_error("down " + n); }
  void LoadInterstitial(const std::string&) override {}
  void ShowInterstitial(const std::string&) override {}
  bool IsRewardedReady(const std::string& n) override { throw std::runtime_error("down " + n); }
  void LoadRewarded(const std::string&) override {}
  void ShowRewarded(const std::string&) override {}
  // The availability query goes through this call rather than the walk, so it has to throw as
  // well.
  bool IsRewardedReadyOnDefault() override { throw std::runtime_error("down"); }
};

TEST_F(AdsCoreTest, AThrowingNetworkIsLoggedAndSkippedAndNothingReachesTheCaller) {
  PlatformServices::Current().SetAdMediation(std::make_unique<ThrowingMediation>());
  AdsCore::Init();
  Outcome o;
  Rewarded(o);
  EXPECT_EQ(o.noAds, 1);
  EXPECT_TRUE(LogContains("EasyAds reward exception down A"));
  EXPECT_TRUE(LogContains("EasyAds reward exception down B"));
  // Starts as true, so it turns false only if the callback really ran.
  bool finished = true;
  AdsCore::ShowInterstitial([&](bool ok) { finished = ok; });
  EXPECT_FALSE(finished);
  // An exception here counts as "not available" instead of reaching the caller.
  EXPECT_FALSE(AdsCore::IsRewardedAvailable());
}

TEST_F(AdsCoreTest, TicksCountHundredNanosecondsFromYearOne) {
  EXPECT_EQ(AdsCore::Ticks({1, 1, 1, 0, 0, 0}), 0);
  // 719162 days lie between the two dates; times 86400 seconds and 10^7 ticks per second, that is
  // 621355968000000000.
  EXPECT_EQ(AdsCore::Ticks({1970, 1, 1, 0, 0, 0}), 621355968000000000);
  EXPECT_EQ(AdsCore::Ticks({2019, 1, 1, 0, 0, 1}) - AdsCore::Ticks({2019, 1, 1, 0, 0, 0}), AdsCore::kTicksPerSecond);
}

}  // namespace

namespace {

TEST_F(AdsCoreTest, TheDesktopNetworkLoadsInTimeFillsBySeedAndRepeats) {
  // Runs twelve loads on a network of its own and returns one digit for each, 1 for filled and 0
  // for not. The network is never handed to PlatformServices, so two calls share no state and
  // equal seeds can be compared.
  auto draws = [this](uint32_t seed) {
    DesktopAdMediation::Settings s;
    s.fillRate = 0.5f;
    s.loadSeconds = 1;
    s.seed = seed;
    DesktopAdMediation network(s);
    EXPECT_FALSE(network.IsRewardedReady("AppLovin")) << "nothing is ready before its load time";
    std::string filled;
    for (int i = 0; i < 12; ++i) {
      // 61 frames, enough for the 1 s load started by the constructor or by the round before.
      Wait(1);
      const bool ready = network.IsRewardedReady("HouseAds");
      filled += ready ? '1' : '0';
      if (ready) {
        network.ShowRewarded("HouseAds");
        // Closing early is enough here: the ad has only to be used up so that the next one loads,
        // and no reward is checked.
        Overlay()->Close();
        Step();
      } else {
        network.LoadRewarded("HouseAds");  // a load that did not fill is asked again
      }
    }
    // An unknown network name is an error, not merely an ad that is not ready.
    EXPECT_THROW(network.IsRewardedReady("Elsewhere"), std::invalid_argument);
    return filled;
  };
  const std::string first = draws(7);
  EXPECT_EQ(draws(7), first) << "the same seed fills the same way";
  // Both digits have to occur, or a network that ignored the fill rate would pass the comparison
  // above.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos) << "half of the loads fail to fill: " << first;
}

}  // namespace
