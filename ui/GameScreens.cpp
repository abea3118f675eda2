#include "ui/GameScreens.h"

#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLayoutLoader.h"
#include "ui/AskNotiPopup.h"
#include "ui/DailyCoinPopup.h"
#include "ui/DebugUI.h"
#include "ui/GameUI.h"
#include "ui/GameWonBonusUI.h"
#include "ui/GameWonUI.h"
#include "ui/ObjectivePopup.h"
#include "ui/ShopUI.h"
#include "ui/SkipPopup.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"

namespace {

// The class name for templates and, with a lower-case first letter, the layout block.
template <class T>
void RegisterType(const std::string& name) {
  engine::ComponentRegistry::Register<T>(name);
  std::string key = name;
  key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  engine::UiLayoutLoader::RegisterComponent(key, [](engine::GameObject& g, const nlohmann::json&) {
    if (!g.GetComponent<T>()) g.AddComponent<T>();
  });
}

}  // namespace

void GameScreens::Register() {
  RegisterType<UIController>("UIController");
  RegisterType<GameUI>("GameUI");
  RegisterType<GameWonUI>("GameWonUI");
  RegisterType<GameWonBonusUI>("GameWonBonusUI");
  RegisterType<ShopUI>("ShopUI");
  RegisterType<DailyCoinPopup>("DailyCoinPopup");
  RegisterType<AskNotiPopup>("AskNotiPopup");
  RegisterType<ObjectivePopup>("ObjectivePopup");
  RegisterType<SkipPopup>("SkipPopup");
  RegisterType<TutorialController>("TutorialController");
  RegisterType<DebugUI>("DebugUI");
  UIController::SetDefaultScreen<GameUI>(UIController::DefaultScreen::Game);
  UIController::SetDefaultScreen<GameWonUI>(UIController::DefaultScreen::GameWon);
  UIController::SetDefaultScreen<GameWonBonusUI>(UIController::DefaultScreen::GameWonBonus);
}
