// Game events as haptic kinds, the coin throttle on the real-time clock, and the vibration setting.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "services/GameSettings.h"
#include "services/PlatformServices.h"
#include "services/VibrateController.h"
#include "tests/services/RecordingHaptics.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using QuorvinExtra::GameSettings;
using QuorvinExtra::HapticType;
using Kinds = std::vector<HapticType>;

// Puts a recording backend in place of the real haptics, so tests compare the kinds played and
// count how often the engine was prepared or released.
class VibrateControllerTest : public ServicesFixture {
 protected:
  VibrateControllerTest() {
    auto backend = std::make_unique<RecordingHaptics>();
    // The plain pointer has to be taken before the move, after which the local unique_ptr is empty
    // and PlatformServices owns the backend.
    haptics = backend.get();
    QuorvinExtra::PlatformServices::Current().SetHaptics(std::move(backend));
  }
  RecordingHaptics* haptics;
};

// One row ties a game event to its haptic. The plain function pointer works because the
// controller's methods are static.
struct EventCase {
  const char* name;
  void (*vibrate)();
  HapticType kind;
};
// Used with vibration on and with it off, so an event added here is covered in both states.
const EventCase kEvents[] = {
    {"Start", VibrateController::VibrateStart, HapticType::MediumImpact},
    {"Coin", VibrateController::VibrateCoin, HapticType::LightImpact},
    {"TapJump", VibrateController::VibrateTapJump, HapticType::LightImpact},
    {"Flip", VibrateController::VibrateFlip, HapticType::MediumImpact},
    {"Jump", VibrateController::VibrateJump, HapticType::Success},
    {"SeparatedJumpIn", VibrateController::VibrateSeparatedJumpIn, HapticType::LightImpact},
    {"ThrowAway", VibrateController::VibrateThrowAway, HapticType::Success},
    {"Stack", VibrateController::VibrateStack, HapticType::Success},
    {"Crash", VibrateController::VibrateCrash, HapticType::Failure},
};

TEST_F(VibrateControllerTest, EachEventPlaysItsHapticKind) {
  for (const EventCase& e : kEvents) {
    SCOPED_TRACE(e.name);
    // Without clearing, the list would grow from row to row and the comparison with a single kind
    // would fail at the second event.
    haptics->played.clear();
    // No frame runs inside this loop. TapJump therefore plays at the same instant as Coin before
    // it, which shows that the throttle holds back coins only.
    e.vibrate();
    EXPECT_EQ(haptics->played, Kinds{e.kind});
  }
  EXPECT_TRUE(haptics->prepared) << "first use prepares the engine while vibration is on";
  // Nine events were played, but the engine was prepared once, at the first.
  EXPECT_EQ(haptics->prepares, 1);
}

TEST_F(VibrateControllerTest, WithVibrationOffNoEventPlaysAnything) {
  GameSettings::SetSetting(GameSettings::Setting::Vibration, false);
  EXPECT_FALSE(VibrateController::On());
  EXPECT_FALSE(haptics->prepared);
  // Checks for at least one release and leaves the exact number open, as more than one step on
  // this path may release the engine.
  EXPECT_GE(haptics->releases, 1);
  for (const EventCase& e : kEvents) e.vibrate();
  EXPECT_TRUE(haptics->played.empty());
}

TEST_F(VibrateControllerTest, FirstUseWithVibrationStoredOffReleasesTheEngine) {
  // Writes the stored value directly, without SetSetting, so the controller meets the setting at
  // its first use and not through a change. That gives exactly one release and no prepare.
  engine::PlayerPrefs::SetInt("_Settings_VIBRATION", 0);
  VibrateController::VibrateCrash();
  EXPECT_EQ(haptics->prepares, 0);
  EXPECT_EQ(haptics->releases, 1);
  EXPECT_TRUE(haptics->played.empty());
}

TEST_F(VibrateControllerTest, SwitchingVibrationOnPreparesAndConfirmsOnce) {
  GameSettings::SetSetting(GameSettings::Setting::Vibration, false);
  // Leaves only what switching on plays, which is one medium impact as confirmation to the player.
  haptics->played.clear();
  GameSettings::SetSetting(GameSettings::Setting::Vibration, true);
  EXPECT_TRUE(haptics->prepared);
  EXPECT_EQ(haptics->played, Kinds{HapticType::MediumImpact});
}

TEST_F(VibrateControllerTest, CoinBurstGivesOneHapticPerQuarterSecond) {
  EXPECT_EQ(VibrateController::LastCoinVibrateTime(), VibrateController::kNeverVibrated);
  // 30 frames of 1/60 s put the clock at 0.5 s, the stamp expected for the first coin.
  Step(30);                       // half a second in: the first coin is never throttled
  // The coins fall at 0.50, 0.52 and so on up to 0.68 s, and the clock stands at 0.70 s after the
  // loop. Only the first one plays.
  for (int i = 0; i < 10; ++i) {  // ten coins within 0.2 s
    VibrateController::VibrateCoin();
    Step(1, 0.02);
  }
  EXPECT_EQ(haptics->played.size(), 1u);
  const float first = VibrateController::LastCoinVibrateTime();
  EXPECT_NEAR(first, 0.5f, 1e-4f);

  // Skipped coins do not move the stamp: the next coin 0.25 s after the first one passes.
  Step(1, 0.05);  // 0.25 s after the first coin
  // The clock is now at 0.75 s, exactly 0.25 s after the stamp, so the limit itself already lets a
  // coin through. Had skipped coins moved the stamp to 0.68 s, this one would be held back.
  VibrateController::VibrateCoin();
  EXPECT_EQ(haptics->played.size(), 2u);
  EXPECT_NEAR(VibrateController::LastCoinVibrateTime(), first + 0.25f, 1e-4f);
  // No time has passed since the last coin, so this one is dropped.
  VibrateController::VibrateCoin();
  EXPECT_EQ(haptics->played.size(), 2u);
}

TEST_F(VibrateControllerTest, CoinsWhileVibrationIsOffLeaveTheStampAlone) {
  GameSettings::SetSetting(GameSettings::Setting::Vibration, false);
  Step(30);
  VibrateController::VibrateCoin();
  // The stamp records coins that were played, not coins that were collected.
  EXPECT_EQ(VibrateController::LastCoinVibrateTime(), VibrateController::kNeverVibrated);
  GameSettings::SetSetting(GameSettings::Setting::Vibration, true);
  // Removes the confirmation haptic of switching on, so that the list below holds the coin's
  // haptic alone.
  haptics->played.clear();
  VibrateController::VibrateCoin();  // right after switching on, not throttled by the silent coin
  EXPECT_EQ(haptics->played, Kinds{HapticType::LightImpact});
}

}  // namespace
}  // namespace services::test
