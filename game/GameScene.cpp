#include "game/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void GameScene::Register() {
  engine::SceneManager::Register(kName, [](engine::Scene&) {
    // The game controller and the screens join this scene as they are built.
    engine::GameObject::Create("Game");
  });
}
