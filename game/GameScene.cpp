#include "game/GameScene.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "services/SoundController.h"

void GameScene::Register() {
  engine::SceneManager::Register(kName, [](engine::Scene&) {
    // The scene's objects (controller, input, environment, camera, light) are designer data; the sound
    // controller builds its own sources.
    if (!engine::TemplateRegistry::Find(kTemplate) || !engine::Instantiate(kTemplate)) {
      engine::Log::Error(std::string("GameScene: the template \"") + kTemplate +
                         "\" is missing or broken; the scene starts empty");
    }
    SoundController::Create();
  });
}
