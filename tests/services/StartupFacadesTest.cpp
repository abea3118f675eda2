// What each facade's start-up does on its own, with a recording host in place of Bootstrap.

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "services/AdMediation.h"
#include "services/AdsCore.h"
#include "services/AnalyticsCore.h"
#include "services/EasyMobileHelper.h"
#include "services/GPGSHelper.h"
#include "services/NotificationsCore.h"
#include "services/PlatformServices.h"
#include "services/backends/DesktopMobileRuntime.h"
#include "tests/services/FakeBackends.h"
#include "tests/services/RecordingWaiterHost.h"
#include "tests/services/ServicesFixture.h"
#include "toolkit/SuperLog.h"

namespace {

using QuorvinExtra::PlatformServices;
using QuorvinExtra::SuperLog;
using services::test::Install;

// Gives each test a host that notes the waits that start-up code hands over. Its waiters list
// holds the names of waits still running, so a test can watch one begin and end.
class StartupFacadesTest : public services::test::ServicesFixture {
 protected:
  StartupFacadesTest() {
    // The host is a component on an ordinary game object, which is why the last test can take it
    // away by destroying that object.
    host = engine::GameObject::Create("host")->AddComponent<services::test::RecordingWaiterHost>();
  }
  // Owned by its game object, not by the fixture: once that object is destroyed, the pointer must
  // not be used again.
  services::test::RecordingWaiterHost* host = nullptr;
};

TEST_F(StartupFacadesTest, TheDesktopRuntimeHoldsItsWaiterForItsStartUpTime) {
  QuorvinExtra::EasyMobileHelper::Init();
  EXPECT_EQ(host->waiters, std::vector<std::string>{"easymobilepro"});
  // 11 frames of 1/60 s stay short of 0.2 s; the twelfth reaches it and the waiter goes in the same pass.
  Step(11);
  EXPECT_FALSE(PlatformServices::Current().mobileRuntime().IsInitialized());
  EXPECT_EQ(host->waiters.size(), 1u);
  Step(1);
  // Twelve frames of 1/60 s make 0.2 s, so this line ties the step counts above to the runtime's
  // constant. If the constant changes, both counts have to change with it.
  EXPECT_NEAR(engine_.time().time, QuorvinExtra::DesktopMobileRuntime::kInitSeconds, 1e-9);
  EXPECT_TRUE(PlatformServices::Current().mobileRuntime().IsInitialized());
  EXPECT_TRUE(host->waiters.empty());
}

TEST_F(StartupFacadesTest, LoginListensOnceHoweverOftenItStarts) {
  // The login has to be in place before the first start, because the facade adds its listeners to
  // the backend that is current at that moment.
  auto* login = Install<services::test::InstantLogin>(&PlatformServices::SetGameServicesLogin);
  QuorvinExtra::GPGSHelper::DoInit();
  QuorvinExtra::GPGSHelper::Init();
  // Two starts have run by now, through DoInit and through Init, yet each event still holds a
  // single listener.
  EXPECT_EQ(login->loginSucceeded.size(), 1u);
  EXPECT_EQ(login->loginFailed.size(), 1u);
  // The third start takes the failing path, so both listeners are exercised by the same backend.
  login->succeed = false;
  QuorvinExtra::GPGSHelper::DoInit();
  const auto core = [](const char* text, engine::Color c) { return SuperLog::Format(text, "Core", c); };
  const std::vector<std::string> expected = {
      core("Init GPGS...", engine::Color::Magenta()), core("User logged in successfully.", engine::Color::Green()),
      core("Init GPGS...", engine::Color::Magenta()), core("User logged in successfully.", engine::Color::Green()),
      core("Init GPGS...", engine::Color::Magenta()), core("User logged in failed.", engine::Color::Yellow()),
  };
  // Three starts give exactly six lines, two for each. A listener registered twice would repeat
  // the result line of a later start, which the comparison of the whole list would catch.
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(StartupFacadesTest, AListenerOfAReplacedBackendIsNotRemovedFromItsSuccessor) {
  // The new backend's first listener has the same token number as ours had on the old one.
  QuorvinExtra::GPGSHelper::DoInit();
  // Replaces the backend the facade has just subscribed to, so the token it kept belongs to an
  // object that is no longer current.
  auto* fresh = Install<services::test::InstantLogin>(&PlatformServices::SetGameServicesLogin);
  int otherCalls = 0;
  // Must be added before the second start: only as the first listener on the new backend does it
  // share its token number with the facade's old one.
  fresh->loginSucceeded.Add([&] { ++otherCalls; });
  QuorvinExtra::GPGSHelper::DoInit();
  // The login of the second start reached this listener, so it was not removed. The size of 2
  // below is this listener plus the facade's own.
  EXPECT_EQ(otherCalls, 1);
  EXPECT_EQ(fresh->loginSucceeded.size(), 2u);
}

TEST_F(StartupFacadesTest, AnalyticsStartsTheThreeSdksWithTheConfiguredSettings) {
  InstallConfig("com.studio.brindlewick", "attributionkeyletters", "adkey");
  auto* social = Install<services::test::InstantSocial>(&PlatformServices::SetSocialSdk);
  auto* attribution = Install<services::test::RecordingAttribution>(&PlatformServices::SetAttributionSdk);
  auto* analytics = Install<services::test::RecordingGameAnalytics>(&PlatformServices::SetGameAnalyticsSdk);
  // Holds back the social SDK's completion until Finish is called, which lets the test look at the
  // state while the wait is still open.
  social->deferred = true;
  QuorvinExtra::AnalyticsCore::Init();
  EXPECT_EQ(host->waiters, std::vector<std::string>{"FB INIT"});
  EXPECT_TRUE(social->events.empty());
  // The one configured key reaches the attribution SDK twice, as developer key and as start-up
  // key. The other SDKs are started without waiting for the social one.
  EXPECT_EQ(attribution->devKey, "attributionkeyletters");
  EXPECT_EQ(attribution->initKey, "attributionkeyletters");
  EXPECT_EQ(attribution->appId, "com.studio.brindlewick");
  EXPECT_EQ(attribution->callbackObject, QuorvinExtra::AnalyticsCore::kAttributionCallbackObject);
  EXPECT_EQ(analytics->calls, (std::vector<std::string>{"Initialize", "SetSocialAppId social-id"}));
  // Completion does three things that the next lines check: it activates the social SDK, ends the
  // wait and writes the ready message as the newest log line. No frame has to run for this.
  social->Finish();
  EXPECT_EQ(social->events, std::vector<std::string>{"activate"});
  EXPECT_TRUE(host->waiters.empty());
  EXPECT_EQ(LogLines().back(), SuperLog::Format("Social SDK ready", "Core.Analytics", engine::Color::Magenta()));
}

TEST_F(StartupFacadesTest, AnalyticsStartsWithoutAConfigurationAndSaysSo) {
  engine::Assets::SetRoot(dir_);  // an assets folder without PublishingConfig.json
  auto* attribution = Install<services::test::RecordingAttribution>(&PlatformServices::SetAttributionSdk);
  QuorvinExtra::AnalyticsCore::Init();
  // The assets root is set through a static call and not through an object, so the test takes its
  // own folder out again as soon as Init has run.
  engine::Assets::SetRoot({});
  // The callback object is a constant of the facade and is passed even without a configuration,
  // while the key, which comes from the configuration, arrives empty.
  EXPECT_EQ(attribution->callbackObject, QuorvinExtra::AnalyticsCore::kAttributionCallbackObject);
  EXPECT_EQ(attribution->devKey, "");
  EXPECT_TRUE(LogContains("PublishingConfig is missing"));
}

TEST_F(StartupFacadesTest, AdsListenToEachMediationEventOnce) {
  auto& ads = PlatformServices::Current().adMediation();
  QuorvinExtra::AdsCore::Init();
  // The second start must not add listeners again: with two on one event, a single finished ad
  // would be handled twice.
  QuorvinExtra::AdsCore::Init();
  EXPECT_EQ(ads.interstitialCompleted.size(), 1u);
  EXPECT_EQ(ads.rewardedCompleted.size(), 1u);
  EXPECT_EQ(ads.rewardedSkipped.size(), 1u);
  // With nothing pending, a completion event is harmless.
  ads.rewardedCompleted.Invoke("network", "default");
  QuorvinExtra::AdsCore::PostInit();
  const auto core = [](const char* text) { return SuperLog::Format(text, "Core", engine::Color::Magenta()); };
  // Each Init logs its line, even the repeated one, and the completion event in between adds none.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{core("Init Ads..."), core("Init Ads..."), core("Post init Ads...")}));
}

TEST_F(StartupFacadesTest, NotificationsWaitForTheServiceAndClearEverythingAfterStartUp) {
  auto* service = Install<services::test::RecordingNotifications>(&PlatformServices::SetLocalNotifications);
  QuorvinExtra::NotificationsCore::Init();
  EXPECT_TRUE(service->initialized);
  EXPECT_EQ(host->waiters, std::vector<std::string>{"notieasy"});
  // A single frame is enough for this fake to end the wait, unlike the desktop mobile runtime,
  // which needs twelve.
  Step(1);
  EXPECT_TRUE(host->waiters.empty());
  // Init leaves existing notifications alone. Clearing belongs to PostInit, which removes the
  // delivered ones first and then cancels the pending ones.
  EXPECT_TRUE(service->calls.empty());
  QuorvinExtra::NotificationsCore::PostInit();
  EXPECT_EQ(service->calls, (std::vector<std::string>{"ClearAllDelivered", "CancelAllPending"}));
  EXPECT_EQ(LogLines(),
            std::vector<std::string>{SuperLog::Format("Init Notifications...", "Core", engine::Color::Magenta())});
}

TEST_F(StartupFacadesTest, WithoutAHostServicesStillStartAndWarn) {
  // The immediate form removes the host before Init looks for one. A host still alive in this
  // frame would take the waiter and no warning would appear.
  engine::DestroyImmediate(&host->gameObject());
  QuorvinExtra::EasyMobileHelper::Init();
  EXPECT_TRUE(LogContains("no start-up host"));
  // Thirteen frames are about 0.217 s, just past the 0.2 s start-up time, so the runtime finishes
  // without anybody waiting for it.
  Step(13);
  EXPECT_TRUE(PlatformServices::Current().mobileRuntime().IsInitialized());
}

}  // namespace
