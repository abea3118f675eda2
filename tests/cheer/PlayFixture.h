#pragma once
// The real game scene with the shipped levels and character, on a fresh progress store, run at 60 frames
// per second. Tests play it through the touch layer (taps, holds) as a player would, or reach into the
// level root and the current cheerleader to set up a moment.

#include <gtest/gtest.h>

#include <functional>

#include "cheer/CheerBodypart.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/app/BuildFlags.h"
#include "engine/assets/Instantiate.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/LocalClock.h"
#include "boot/GameAssets.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"
#include "boot/GameScene.h"
#include "game/LevelRoot.h"
#include "services/SoundController.h"
#include "tests/game/PrefsFixture.h"
#include "toolkit/ragdoll/Doll.h"

namespace cheer::test {

class PlayFixture : public game::test::PrefsFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  /// A screen point away from every button.
  static constexpr engine::Vec2 kPlayPoint{270, 420};

  PlayFixture() {
    GameAssets::Register();
    engine::LocalClock::Set({2026, 12, 23, 9, 0, 0});
    GamePrefs::SetLastOpenAppVersion(engine::BuildFlags::Version());
  }
  ~PlayFixture() override { engine::LocalClock::UseSystem(); }

  /// Builds the game scene; its controller starts the latest level on the first frame.
  void StartGame() {
    ASSERT_NE(engine::Instantiate(GameScene::kTemplate), nullptr);
    SoundController::Create();
    Step(2);
    ASSERT_NE(root(), nullptr);
  }
  /// Plays the normal level at `index` as if the levels before it were finished.
  void StartAtLevel(int index) {
    GamePrefs::SetLastFinishedLevel(index - 1);
    GamePrefs::SetLastPlayedLevel(index);
    StartGame();
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame(kFrame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  /// Steps until `done` holds, at most `seconds`; true when it held.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine_.Frame(kFrame);
    }
    return done();
  }

  engine::TouchInput& touch() { return engine_.Service<engine::TouchInput>(); }
  void FingerDown() { touch().InjectFingerDown(0, kPlayPoint); }
  void FingerUp() { touch().InjectFingerUp(0, kPlayPoint); }
  /// A tap: down this frame, up the next.
  void Tap() {
    FingerDown();
    Step(1);
    FingerUp();
    Step(1);
  }

  GameController* gc() { return GameController::Current(); }
  LevelRoot* root() { return gc() ? gc()->flow().activeRoot() : nullptr; }
  Cheerleader* cheer() { return root() ? root()->currentCheerleader.Get() : nullptr; }
  CheerRig* rig() { return cheer() ? cheer()->rig.Get() : nullptr; }
  /// The current cheerleader's hip body (her rig's root).
  engine::Rigidbody& HipBody() { return *rig()->doll->hip->rb; }
  /// The current cheerleader's limb of that name (a failure, and her first limb, when she has none).
  CheerBodypart& Limb(QuorvinExtra::PartName name) {
    for (const auto& part : cheer()->bodyparts()) {
      if (part && part->partName == name) return static_cast<CheerBodypart&>(*part.Get());
    }
    ADD_FAILURE() << "no limb " << static_cast<int>(name);
    return static_cast<CheerBodypart&>(*cheer()->bodyparts().front().Get());
  }

  /// Waits for the spawn animation, taps, and waits for the launch: she is flipping on return.
  void TapAndWaitForLaunch() {
    ASSERT_TRUE(StepUntil([this] { return cheer() && cheer()->isReadyToBegin(); }, 3));
    Tap();
    ASSERT_TRUE(StepUntil([this] { return rig() && rig()->currentState() == CheerRig::State::Flipping; }, 6));
  }
};

}  // namespace cheer::test
