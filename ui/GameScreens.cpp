/*
 * Ties the UI classes to the engine's name lookup and to the game's data. Register enters
 * component types under string keys, assigns screen types to UIController's slots, and sets the
 * static callbacks through which GameWonUI and GamePreplay reach the controller and the content
 * catalogue. Those callbacks look up both objects when they are called, so Register may run before
 * either exists. Until it has run, anyContentNew is empty unless set elsewhere, and the pre-play
 * dot stays off.
 */
#include "ui/GameScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UiAssets.h"
#include "game/ContentItem.h"
#include "game/ContentManager.h"
#include "game/GameController.h"
#include "ui/AskNotiPopup.h"
#include "ui/BackdoorButton.h"
#include "ui/CoinCorner.h"
#include "ui/DailyCoinPopup.h"
#include "ui/DebugUI.h"
#include "ui/FallResult.h"
#include "ui/FlipNotifier.h"
#include "ui/GameMain.h"
#include "ui/GamePreplay.h"
#include "ui/GameUI.h"
#include "ui/GameWonBonusUI.h"
#include "ui/GameWonUI.h"
#include "ui/GuidePopup.h"
#include "ui/KeyCorner.h"
#include "ui/LevelBar.h"
#include "ui/LevelBarStage.h"
#include "ui/LevelQuestDrawer.h"
#include "ui/ObjectiveBar.h"
#include "ui/ObjectivePopup.h"
#include "ui/QuickNoti.h"
#include "ui/RewardNotifier.h"
#include "ui/SettingsPopup.h"
#include "ui/ShopItemButton.h"
#include "ui/ShopMain.h"
#include "ui/ShopTabButton.h"
#include "ui/ShopUI.h"
#include "ui/SkipPopup.h"
#include "ui/StackResult.h"
#include "ui/StackUI.h"
#include "ui/TutorialController.h"
#include "ui/TutorialUI.h"
#include "ui/UIController.h"

void GameScreens::Register() {
  // Templates name a screen by its class name; layouts carry it as a block in camel case ("gameUI": {}),
  // filled through the class's own description when it has one.
  engine::ComponentRegistry::Register<UIController>("UIController");
  // The string is the key that templates hold and is not tied to the C++ name by the compiler.
  // Renaming a class leaves the key as it was; changing the key means changing the templates that
  // use it.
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
  // The key leaves out the namespace, so a class of the same name from another namespace would
  // need a different key.
  engine::ComponentRegistry::Register<QuorvinExtra::CoinCorner>("CoinCorner");
  engine::ComponentRegistry::Register<ShopUI>("ShopUI");
  engine::ComponentRegistry::Register<ShopMain>("ShopMain");
  engine::ComponentRegistry::Register<QuorvinExtra::KeyCorner>("KeyCorner");
  // This type has no header of its own name among the includes, nor do WinUnlockContentItem,
  // GameLostUI, FromNowOnPopup, StackRow, StackIcon and DebugOnly. They arrive through other
  // headers, so an include that looks unused may still be needed here.
  engine::ComponentRegistry::Register<QuorvinExtra::CommonRightCorner>("CommonRightCorner");
  engine::ComponentRegistry::Register<ShopItemButton>("ShopItemButton");
  engine::ComponentRegistry::Register<ShopTabButton>("ShopTabButton");
  engine::ComponentRegistry::Register<WinUnlockContentItem>("WinUnlockContentItem");
  engine::ComponentRegistry::Register<DailyCoinPopup>("DailyCoinPopup");
  engine::ComponentRegistry::Register<AskNotiPopup>("AskNotiPopup");
  engine::ComponentRegistry::Register<ObjectivePopup>("ObjectivePopup");
  engine::ComponentRegistry::Register<SkipPopup>("SkipPopup");
  engine::ComponentRegistry::Register<SettingsPopup>("SettingsPopup");
  engine::ComponentRegistry::Register<TutorialController>("TutorialController");
  engine::ComponentRegistry::Register<DebugUI>("DebugUI");
  engine::ComponentRegistry::Register<GameLostUI>("GameLostUI");
  engine::ComponentRegistry::Register<TutorialUI>("TutorialUI");
  engine::ComponentRegistry::Register<GamePreplay>("GamePreplay");
  engine::ComponentRegistry::Register<GuidePopup>("GuidePopup");
  engine::ComponentRegistry::Register<FromNowOnPopup>("FromNowOnPopup");
  engine::ComponentRegistry::Register<QuickNoti>("QuickNoti");
  engine::ComponentRegistry::Register<StackUI>("StackUI");
  engine::ComponentRegistry::Register<StackRow>("StackRow");
  engine::ComponentRegistry::Register<StackIcon>("StackIcon");
  engine::ComponentRegistry::Register<QuorvinExtra::BackdoorButton>("BackdoorButton");
  engine::ComponentRegistry::Register<QuorvinExtra::DebugOnly>("DebugOnly");
  // The five types given to the slots are all registered by name above as well; keep both lines in
  // step when a slot gets another screen.
  UIController::SetDefaultScreen<GameUI>(UIController::DefaultScreen::Game);
  UIController::SetDefaultScreen<GameWonUI>(UIController::DefaultScreen::GameWon);
  UIController::SetDefaultScreen<GameWonBonusUI>(UIController::DefaultScreen::GameWonBonus);
  UIController::SetDefaultScreen<GameLostUI>(UIController::DefaultScreen::GameLost);
  UIController::SetDefaultScreen<ShopUI>(UIController::DefaultScreen::Shop);

  // The win screen shows what the last win unlocked and sends a tapped item to the shop; the pre-play
  // view's shop button shows a dot while an unlocked item is still unseen.
  GameWonUI::justUnlockedContents = [] {
    std::vector<WinUnlockContentItem::Item> items;
    const GameController* gc = GameController::Current();
    // Without a controller the win screen gets an empty list, the same as after a win that
    // unlocked nothing.
    if (!gc) return items;
    // Keeps the controller's order and drops null entries: three contents, one of them null, give
    // two items.
    for (const ContentItemBase* content : gc->justUnlockedContents()) {
      if (!content) continue;
      // An empty icon name skips the sprite lookup and passes a null sprite; the item is still
      // listed, so its id can be used.
      items.push_back({content->contentID,
                       content->displayIcon.empty() ? nullptr : engine::UiAssets::SpriteByName(content->displayIcon)});
    }
    return items;
  };
  // The win screen hands over just the id, and the catalogue turns it into the content the
  // controller is told about. If either object is missing, the call does nothing.
  GameWonUI::lookForContent = [](const std::string& contentId) {
    GameController* gc = GameController::Current();
    const ContentManager* catalogue = ContentManager::Instance();
    if (gc && catalogue) gc->SetUserLookingForContent(catalogue->Find(contentId));
  };
  // AnyNewContent is static, so this needs no live GameUI. GamePreplay asks it whenever the dot is
  // refreshed; it walks the catalogue up to the first new item and answers false when there is no
  // catalogue.
  GamePreplay::anyContentNew = &GameUI::AnyNewContent;
}
