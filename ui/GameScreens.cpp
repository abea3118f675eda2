#include "ui/GameScreens.h"

#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLayoutLoader.h"
#include "ui/AskNotiPopup.h"
#include "ui/DailyCoinPopup.h"
#include "ui/DebugUI.h"
#include "ui/FallResult.h"
#include "ui/FlipNotifier.h"
#include "ui/GameMain.h"
#include "ui/GameUI.h"
#include "ui/GameWonBonusUI.h"
#include "ui/GameWonUI.h"
#include "ui/LevelBar.h"
#include "ui/LevelBarStage.h"
#include "ui/ObjectiveBar.h"
#include "ui/ObjectivePopup.h"
#include "ui/RewardNotifier.h"
#include "ui/ShopUI.h"
#include "ui/SkipPopup.h"
#include "ui/StackResult.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"

namespace {

// The layout block of a class name in camel case: "GameUI" -> "gameUI", "UIController" -> "uiController"
// (a leading acronym is lowered up to the capital that starts the next word).
std::string BlockKey(const std::string& name) {
  std::string key = name;
  auto upper = [&](size_t i) { return i < key.size() && std::isupper(static_cast<unsigned char>(key[i])); };
  size_t run = 0;
  while (upper(run)) ++run;
  const size_t lowered = run > 1 && run < key.size() ? run - 1 : run;
  for (size_t i = 0; i < lowered; ++i) key[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[i])));
  return key;
}

// The class name for templates and, in camel case, the layout block.
// `read` fills the component from its block, for the few that carry more than their parts.
template <class T>
void RegisterType(const std::string& name, void (*read)(T&, const nlohmann::json&) = nullptr) {
  engine::ComponentRegistry::Register<T>(name);
  const std::string key = BlockKey(name);
  engine::UiLayoutLoader::RegisterComponent(key, [read](engine::GameObject& g, const nlohmann::json& block) {
    T* c = g.GetComponent<T>();
    if (!c) c = g.AddComponent<T>();
    if (read && block.is_object()) read(*c, block);
  });
}

// The level bar builds its separators and stages from layout nodes kept in its block.
void ReadLevelBar(LevelBar& bar, const nlohmann::json& block) {
  if (auto it = block.find("separator"); it != block.end()) bar.separatorTemplate = *it;
  if (auto it = block.find("stage"); it != block.end()) bar.stageTemplate = *it;
}

// The notices' timings, wordings and colours are tuned in their layout blocks, read by their own
// description; problems are logged against the layout.
template <class T>
void ReadDescribed(T& c, const nlohmann::json& block) {
  engine::LoadReport report;
  engine::FieldList<T>::Of().Read(c, block, engine::LoadContext(report, "ui layout '" + c.gameObject().name() + "'"));
}

}  // namespace

void GameScreens::Register() {
  RegisterType<UIController>("UIController");
  RegisterType<GameUI>("GameUI");
  RegisterType<GameWonUI>("GameWonUI");
  RegisterType<GameWonBonusUI>("GameWonBonusUI");
  RegisterType<StackResult>("StackResult");
  RegisterType<FallResult>("FallResult");
  RegisterType<FlipNotifier>("FlipNotifier", &ReadDescribed<FlipNotifier>);
  RegisterType<RewardNotifier>("RewardNotifier", &ReadDescribed<RewardNotifier>);
  RegisterType<GameMain>("GameMain");
  RegisterType<LevelBar>("LevelBar", &ReadLevelBar);
  RegisterType<LevelBarStage>("LevelBarStage");
  RegisterType<ObjectiveBar>("ObjectiveBar");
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
