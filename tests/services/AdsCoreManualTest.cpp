// The direct ads backend over the desktop ad network: its start-up, the shown interstitial reported at once,
// rewarded ads approved, cancelled or not ready, and the listener's approval delay and error names.

#include "services/AdsCoreManual.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "services/AppLovinHelper.h"
#include "services/AppLovinListener.h"
#include "services/PlatformServices.h"
#include "services/backends/DesktopAdNetworkSdk.h"
#include "services/backends/DesktopAdOverlay.h"
#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::AdsCoreManual;
using QuorvinExtra::AppLovinListener;
using QuorvinExtra::DesktopAdNetworkSdk;
using QuorvinExtra::DesktopAdOverlay;

// Installs a desktop network with a chosen fill rate and counts the two rewarded callbacks, so a
// callback that runs twice shows up as 2.
class AdsCoreManualTest : public services::test::ServicesFixture {
 protected:
  // The desktop network with this fill, a listener in the scene, started like the backend starts it.
  DesktopAdNetworkSdk& Start(float fill, bool withListener = true) {
    InstallConfig("com.studio.brindlewick", "k", "an-sdk-key");
    // The object's name matters: the start-up test expects the network to report to a receiver
    // called "AppLovinListener".
    if (withListener) listener = engine::GameObject::Create("AppLovinListener")->AddComponent<AppLovinListener>();
    QuorvinExtra::DesktopAdMediation::Settings s;
    s.fillRate = fill;
    s.loadSeconds = 1;
    auto sdk = std::make_unique<DesktopAdNetworkSdk>(s);
    // Taken before the move: ownership passes to PlatformServices, and the reference stays good
    // while that network is installed.
    DesktopAdNetworkSdk& raw = *sdk;
    QuorvinExtra::PlatformServices::Current().SetAdNetworkSdk(std::move(sdk));
    AdsCoreManual::Init();
    // One frame more than the 60 that make a second, so the load time of 1 s has passed.
    Step(61);
    return raw;
  }
  // The cast cuts fractions off, and the extra frame keeps the wait from falling short: 0.5 s is
  // 31 frames.
  void Wait(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }
  // Gives null while no ad is on screen, which the tests use to tell whether one was shown.
  static DesktopAdOverlay* Overlay() { return engine::FindObjectOfType<DesktopAdOverlay>(); }

  AppLovinListener* listener = nullptr;
  int approved = 0, cancelled = 0;
};

TEST_F(AdsCoreManualTest, StartUpKeysTheNetworkNamesTheListenerAndLoadsBothAdsWithoutLoggingTheKey) {
  DesktopAdNetworkSdk& sdk = Start(1);
  EXPECT_TRUE(sdk.ready());
  EXPECT_EQ(sdk.receiver(), "AppLovinListener");
  EXPECT_TRUE(LogContains("AppLovin initialized"));
  EXPECT_FALSE(LogContains("an-sdk-key"));
  EXPECT_TRUE(AdsCoreManual::IsRewardedAvailable());
  bool finished = false;
  EXPECT_TRUE(AdsCoreManual::ShowInterstitial([&](bool ok) { finished = ok; }));
  EXPECT_TRUE(finished) << "this network reports a shown interstitial at once";
  EXPECT_NE(Overlay(), nullptr);
}

TEST_F(AdsCoreManualTest, ARewardedAdWatchedToItsEndIsApprovedAfterItsDelayAndOneClosedEarlyIsCancelled) {
  Start(1);
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "closed early");
    // Both rounds share the counters and the network, so the second has to start from zero.
    approved = cancelled = 0;
    ASSERT_TRUE(AdsCoreManual::ShowRewarded(
        QuorvinExtra::RewardedAdsType::Skip, [&] { ++approved; }, [&] { ++cancelled; }));
    ASSERT_NE(Overlay(), nullptr);
    // 5 s reach the end of the ad at the default length, 2 s do not.
    Wait(watch ? 5 : 2);
    Overlay()->Close();
    Wait(0.5);
    EXPECT_EQ(approved, 0) << "an approval waits 0.75 s";
    // The two half-second waits come to 62 frames, just over a second, which is past the 0.75 s
    // delay.
    Wait(0.5);
    EXPECT_EQ(approved, watch ? 1 : 0);
    EXPECT_EQ(cancelled, watch ? 0 : 1);
    Wait(1.5);  // the next ad loads
  }
  EXPECT_TRUE(LogContains("Show AppLovin reward ads"));
}

TEST_F(AdsCoreManualTest, AnApprovalFollowedByAnEarlyCloseWithinItsDelayEndsCancelled) {
  Start(1);
  ASSERT_TRUE(QuorvinExtra::AppLovinHelper::ShowRewarded([&] { ++approved; }, [&] { ++cancelled; }, nullptr));
  // The events go straight to the listener, so the test sets their order and spacing without
  // touching the overlay. The approval is still pending when the early close arrives about half a
  // second later.
  listener->onAppLovinEventReceived("REWARDAPPROVED");
  Wait(0.5);
  listener->onAppLovinEventReceived("USERCLOSEDEARLY");
  // By now the approval would have been due, so a count of 0 shows that it was dropped and not
  // merely late.
  Wait(1);
  EXPECT_EQ(approved, 0);
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(LogContains("Reward ads finished. Approved: False"));
}

TEST_F(AdsCoreManualTest, WithoutFillNothingShowsTheLoadFailureIsNamedAndNoAdsRuns) {
  Start(0);
  int noAds = 0;
  // Having no ad is a separate outcome from a cancelled one: just the third callback runs, and the
  // call returns false.
  EXPECT_FALSE(QuorvinExtra::AppLovinHelper::ShowRewarded([&] { ++approved; }, [&] { ++cancelled; }, [&] { ++noAds; }));
  EXPECT_EQ(noAds, 1);
  // Starts as true, so the check below fails if the callback does not run.
  bool finished = true;
  EXPECT_FALSE(AdsCoreManual::ShowInterstitial([&](bool ok) { finished = ok; }));
  EXPECT_FALSE(finished);
  EXPECT_TRUE(LogContains("AppLoving load ad fail: 204 - NO_FILL"));
  EXPECT_EQ(approved + cancelled, 0);
}

TEST_F(AdsCoreManualTest, ErrorCodesAreNamedFromTheNetworksTable) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{204, "NO_FILL"},
               {-102, "FETCH_AD_TIMEOUT"},
               {-600, "INCENTIVIZED_USER_CLOSED_VIDEO"},
               {-900, "INVALID_URL"},
               {12345, "unspecified errorCode"}};
  // A code outside the table, such as 12345, gets a fixed text instead of failing.
  for (const auto& c : cases) EXPECT_EQ(AppLovinListener::ErrorName(c.code), c.name) << c.code;
  EXPECT_EQ(AppLovinListener::errorCodes().size(), 15u);
}

}  // namespace
