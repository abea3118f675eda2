#include "ui/GameScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/AskNotiPopup.h"
#include "ui/CoinCorner.h"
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
#include "ui/LevelQuestDrawer.h"
#include "ui/ObjectiveBar.h"
#include "ui/ObjectivePopup.h"
#include "ui/RewardNotifier.h"
#include "ui/SettingsPopup.h"
#include "ui/ShopCorners.h"
#include "ui/ShopItemButton.h"
#include "ui/ShopMain.h"
#include "ui/ShopTabButton.h"
#include "ui/ShopUI.h"
#include "ui/SkipPopup.h"
#include "ui/StackResult.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"
#include "ui/WinUnlockContentItem.h"

void GameScreens::Register() {
  // Templates name a screen by its class name; layouts carry it as a block in camel case ("gameUI": {}),
  // filled through the class's own description when it has one.
  engine::ComponentRegistry::Register<UIController>("UIController");
  engine::ComponentRegistry::Register<GameUI>("GameUI");
  engine::ComponentRegistry::Register<GameWonUI>("GameWonUI");
  engine::ComponentRegistry::Register<GameWonBonusUI>("GameWonBonusUI");
  engine::ComponentRegistry::Register<StackResult>("StackResult");
  engine::ComponentRegistry::Register<FallResult>("FallResult");
  engine::ComponentRegistry::Register<FlipNotifier>("FlipNotifier");
  engine::ComponentRegistry::Register<RewardNotifier>("RewardNotifier");
  engine::ComponentRegistry::Register<GameMain>("GameMain");
  engine::ComponentRegistry::Register<LevelBar>("LevelBar");
  engine::ComponentRegistry::Register<LevelBarStage>("LevelBarStage");
  engine::ComponentRegistry::Register<ObjectiveBar>("ObjectiveBar");
  engine::ComponentRegistry::Register<LevelQuestDrawer>("LevelQuestDrawer");
  engine::ComponentRegistry::Register<QuorvinExtra::CoinCorner>("CoinCorner");
  engine::ComponentRegistry::Register<ShopUI>("ShopUI");
  engine::ComponentRegistry::Register<ShopMain>("ShopMain");
  engine::ComponentRegistry::Register<QuorvinExtra::KeyCorner>("KeyCorner");
  engine::ComponentRegistry::Register<QuorvinExtra::CommonRightCorner>("CommonRightCorner");
  engine::ComponentRegistry::Register<ShopItemButton>("ShopItemButton");
  engine::ComponentRegistry::Register<ShopTabButton>("ShopTabButton");
  engine::ComponentRegistry::Register<WinUnlockContentItem>("WinUnlockContentItem");
  engine::ComponentRegistry::Register<WinUnlockContentList>("WinUnlockContentList");
  engine::ComponentRegistry::Register<DailyCoinPopup>("DailyCoinPopup");
  engine::ComponentRegistry::Register<AskNotiPopup>("AskNotiPopup");
  engine::ComponentRegistry::Register<ObjectivePopup>("ObjectivePopup");
  engine::ComponentRegistry::Register<SkipPopup>("SkipPopup");
  engine::ComponentRegistry::Register<SettingsPopup>("SettingsPopup");
  engine::ComponentRegistry::Register<TutorialController>("TutorialController");
  engine::ComponentRegistry::Register<DebugUI>("DebugUI");
  UIController::SetDefaultScreen<GameUI>(UIController::DefaultScreen::Game);
  UIController::SetDefaultScreen<GameWonUI>(UIController::DefaultScreen::GameWon);
  UIController::SetDefaultScreen<GameWonBonusUI>(UIController::DefaultScreen::GameWonBonus);
  UIController::SetDefaultScreen<ShopUI>(UIController::DefaultScreen::Shop);
}
