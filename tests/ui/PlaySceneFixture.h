#pragma once
// The real play scene with the shipped layout on a portrait screen and a fresh progress store of a player
// who has answered the notification question (so no popup covers the first level): the controller starts
// the first level on the first frame, and tests step it at 60 frames per second.

#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"
#include "game/LevelRoot.h"
#include "tests/game/PrefsFixture.h"

namespace ui_test {

class PlaySceneFixture : public game::test::PrefsFixture {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60;

  /// Loads the play scene and runs its first frame.
  PlaySceneFixture() {
    engine::Screen::Set(540, 960);
    GameAssets::Register();
    GameScene::Register();
    GamePrefs::SetAskedNoti(true);
    engine::SceneManager::LoadSceneNow(GameScene::kName);
    Step(1);
  }

  /// Runs `frames` frames of 1/60 s.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame(kFrameSeconds);
  }

  GameController& gc() { return *GameController::Current(); }
  LevelRoot& root() { return *gc().flow().activeRoot(); }
};

}  // namespace ui_test
