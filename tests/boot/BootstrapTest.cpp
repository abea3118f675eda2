#include "boot/Bootstrap.h"

#include <optional>

#include "boot/BootScene.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "services/PlatformServices.h"
#include "services/backends/DesktopMobileRuntime.h"
#include "tests/services/FakeBackends.h"
#include "tests/services/ServicesFixture.h"
#include "toolkit/SuperLog.h"

namespace {

using QuorvinExtra::SuperLog;

// At this step a tenth of a second is 6 frames and 0.2 s is 12, which is where the frame counts in
// the tests come from.
constexpr double kFrame = 1.0 / 60.0;

// Game time at which the stand-in game scene was built in the current test.
std::optional<double> gGameSceneBuiltAt;

class BootstrapTest : public services::test::ServicesFixture {
 protected:
  // The recorded time is a global that outlives a test, so it is cleared here. Registering the
  // builder under the game scene's own name makes Bootstrap's load build just one object.
  BootstrapTest() {
    gGameSceneBuiltAt.reset();
    engine::SceneManager::Register(Bootstrap::kGameSceneName, [](engine::Scene&) {
      gGameSceneBuiltAt = engine::Time::State().time;
      engine::GameObject::Create("GameController");
    });
  }

  /// Steps until the game scene is built (at most `maxFrames`); false if it never was.
  bool StepUntilGameScene(int maxFrames = 120) {
    // Stops right after the frame that built the scene; the default of 120 frames gives it two
    // seconds of game time.
    for (int i = 0; i < maxFrames && !gGameSceneBuiltAt; ++i) Step(1, kFrame);
    return gGameSceneBuiltAt.has_value();
  }

  // Expected lines go through SuperLog::Format like this, so a comparison covers the tag and the
  // colour as well as the words.
  static std::string Core(const char* text, engine::Color color = engine::Color::Magenta()) {
    return SuperLog::Format(text, "Core", color);
  }
  static std::string Analytics(const char* text) {
    return SuperLog::Format(text, "Core.Analytics", engine::Color::Magenta());
  }
};

TEST_F(BootstrapTest, WithNoServiceWaitingTheGameSceneLoadsAfterATenthOfASecondAndPostInitFirst) {
  services::test::InstallInstantStartup();
  BootScene::StartRun();
  Bootstrap* boot = Bootstrap::Current();
  ASSERT_NE(boot, nullptr);
  Step(5, kFrame);
  // Five frames are about 0.083 s, so the built-in "tiny" waiter is still listed and the load has
  // not been started.
  EXPECT_EQ(boot->loadWaiters(), std::vector<std::string>{"tiny"});
  EXPECT_EQ(boot->sceneLoad(), nullptr);
  Step(1, kFrame);
  ASSERT_TRUE(gGameSceneBuiltAt.has_value());
  EXPECT_NEAR(*gGameSceneBuiltAt, 0.1, 1e-9);
  ASSERT_NE(boot->sceneLoad(), nullptr);
  EXPECT_TRUE(boot->sceneLoad()->isDone);

  std::vector<std::string> lines = LogLines();
  // Only the last three lines matter here; the full start-up order is compared in the desktop
  // services test.
  const std::vector<std::string> tail(lines.end() - 3, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{Core("Bootstraping post init..."), Core("Post init Ads..."),
                                            Core("Loading GameScene...")}));
  // Post-init ran before the load: the notifications were cleared while the boot scene was still up.
  auto* notifications = dynamic_cast<services::test::RecordingNotifications*>(
      &QuorvinExtra::PlatformServices::Current().localNotifications());
  ASSERT_NE(notifications, nullptr);
  EXPECT_EQ(notifications->calls, (std::vector<std::string>{"ClearAllDelivered", "CancelAllPending"}));

  // Bootstrap survived the change and still answers as the singleton.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), Bootstrap::kGameSceneName);
  EXPECT_EQ(Bootstrap::Current(), boot);
  EXPECT_TRUE(boot->IsAlive());
}

TEST_F(BootstrapTest, AWaiterRemovedEarlyDoesNotShortenTheTenthOfASecond) {
  services::test::InstallInstantStartup();
  BootScene::StartRun();
  Bootstrap* boot = Bootstrap::Current();
  boot->AddLoadWaiter("early");
  Step(2, kFrame);
  boot->RemoveLoadWaiter("early");
  boot->RemoveLoadWaiter("never added");  // harmless
  // Two frames and three more make 5/60 s, still short of the tenth: the early removal must not
  // let the scene in, and the sixth frame does.
  Step(3, kFrame);
  EXPECT_FALSE(gGameSceneBuiltAt.has_value());
  ASSERT_TRUE(StepUntilGameScene());
  EXPECT_NEAR(*gGameSceneBuiltAt, 0.1, 1e-9);
}

TEST_F(BootstrapTest, TwoWaitersWithTheSameTagNeedTwoRemovals) {
  services::test::InstallInstantStartup();
  BootScene::StartRun();
  Bootstrap* boot = Bootstrap::Current();
  boot->AddLoadWaiter(std::string("sdk"));
  boot->AddLoadWaiter(std::string("sd") + "k");  // equal by value, not the same text object
  // Half a second is well past the built-in wait, so from here on only the two "sdk" entries hold
  // the scene.
  Step(30, kFrame);
  boot->RemoveLoadWaiter("sdk");
  Step(30, kFrame);
  EXPECT_FALSE(gGameSceneBuiltAt.has_value());
  // One removal takes out a single entry and not every entry with that tag, so the second one
  // still holds the load.
  EXPECT_EQ(boot->loadWaiters(), std::vector<std::string>{"sdk"});
  boot->RemoveLoadWaiter("sdk");
  // One frame is enough, because the tenth of a second ran out long ago and no waiter is left.
  Step(1, kFrame);
  EXPECT_TRUE(gGameSceneBuiltAt.has_value());
}

TEST_F(BootstrapTest, AWaiterWithAnInstructionGoesWhenTheInstructionIsOver) {
  services::test::InstallInstantStartup();
  BootScene::StartRun();
  bool ready = false;
  // The condition captures the local flag by reference and is polled during later steps, so the
  // flag must stay in scope until the waiter is gone.
  Bootstrap::Current()->AddLoadWaiter("gate", engine::Wait::Until([&] { return ready; }));
  // A full second without the scene shows that the instruction is holding it, since the built-in
  // wait ended after 6 frames.
  Step(60, kFrame);
  EXPECT_FALSE(gGameSceneBuiltAt.has_value());
  ready = true;
  // The waiter goes in the next routine pass; Bootstrap's own check may already have run in it, so the scene
  // follows one frame later at the latest.
  ASSERT_TRUE(StepUntilGameScene(2));
  EXPECT_GT(*gGameSceneBuiltAt, 60 * kFrame);
}

TEST_F(BootstrapTest, TheDesktopServicesStartInTheirOrderAndTheRuntimeHoldsTheGameScene) {
  BootScene::StartRun();
  ASSERT_TRUE(StepUntilGameScene());
  // The simulated runtime reports after 0.2 s; everything else is ready well before.
  EXPECT_NEAR(*gGameSceneBuiltAt, QuorvinExtra::DesktopMobileRuntime::kInitSeconds, 1e-9);
  const std::vector<std::string> expected = {
      Core("Bootstraping..."),
      Core("Init GPGS..."),
      Core("Init Analytics..."),
      Analytics("Init social SDK..."),
      Analytics("Init attribution SDK..."),
      Analytics("Init game analytics SDK..."),
      Core("Init Ads..."),
      Core("Init Notifications..."),
      Core("User logged in successfully.", engine::Color::Green()),
      Analytics("Social SDK ready"),
      Core("Bootstraping post init..."),
      Core("Post init Ads..."),
      Core("Loading GameScene..."),
  };
  // The whole log is compared, so an extra, missing or reordered line fails.
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(BootstrapTest, NoKeyOrStoreIdentityEverReachesTheLog) {
  const std::string package = "com.secretstudio.brindlewick";
  // Made-up values distinctive enough that finding one in a log line cannot be chance. They are
  // put in the environment before StartRun, so that the start-up under test is the one that reads
  // them.
  const std::string appLovin = "AL-" + std::string(83, 'q');
  const std::string appsFlyer = "AFsecretdeveloperkeyzz";
  const std::string socialId = "social-app-id-31337";
  services::test::ScopedEnv p(PublishingConfig::kPackageNameVariable, package);
  services::test::ScopedEnv a(PublishingConfig::kAppLovinKeyVariable, appLovin);
  services::test::ScopedEnv f(PublishingConfig::kAppsFlyerKeyVariable, appsFlyer);
  services::test::ScopedEnv s(QuorvinExtra::DesktopSocialSdk::kAppIdVariable, socialId);
  // Put in place before StartRun so that start-up hands its key and app id to this recorder, where
  // they can be read back.
  auto* attribution =
      services::test::Install<services::test::RecordingAttribution>(&QuorvinExtra::PlatformServices::SetAttributionSdk);
  BootScene::StartRun();
  ASSERT_TRUE(StepUntilGameScene());
  // The settings did arrive where they are needed...
  EXPECT_EQ(attribution->devKey, appsFlyer);
  EXPECT_EQ(attribution->appId, package);
  EXPECT_EQ(PublishingConfig::Instance()->appLovinKey, appLovin);
  // ...and nowhere in the run log.
  for (const std::string& line : LogLines()) {
    for (const std::string* secret : {&package, &appLovin, &appsFlyer, &socialId}) {
      EXPECT_EQ(line.find(*secret), std::string::npos) << line;
    }
  }
}

}  // namespace
