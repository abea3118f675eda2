#include "boot/GameScene.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiLayoutLoader.h"
#include "services/SoundController.h"

void GameScene::Register() {
  engine::SceneManager::Register(kName, [](engine::Scene&) {
    // The scene's objects (controller, input, environment, camera, light) are designer data; the sound
    // controller builds its own sources.
    if (!engine::TemplateRegistry::Find(kTemplate) || !engine::Instantiate(kTemplate)) {
      engine::Log::Error(std::string("GameScene: the template \"") + kTemplate +
                         "\" is missing or broken; the scene starts empty");
    }
    // The popups first: the screens' controller finds their manager as it wakes.
    if (!engine::UiLayoutLoader::LoadByName(kPopupsLayout)) {
      engine::Log::Error(std::string("GameScene: the UI layout \"") + kPopupsLayout +
                         "\" did not load; the game runs without its popups");
    }
    // The shop screen before the screens' controller, which takes it into its default shop slot as it wakes.
    if (!engine::UiLayoutLoader::LoadByName(kShopLayout)) {
      engine::Log::Error(std::string("GameScene: the UI layout \"") + kShopLayout +
                         "\" did not load; the game runs without its shop");
    }
    // The HUD and the result screens, with the controller that switches them; built before the first frame
    // so the game controller's first level finds them.
    if (!engine::UiLayoutLoader::LoadByName(kScreensLayout)) {
      engine::Log::Error(std::string("GameScene: the UI layout \"") + kScreensLayout +
                         "\" did not load; the game runs without its screens");
    }
    SoundController::Create();
  });
}
