#include "ui/GameUI.h"

#include <vector>

#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/math/Random.h"
#include "game/ContentManager.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "objects/SwingBar.h"
#include "services/PlatformServices.h"
#include "services/SoundController.h"
#include "services/backends/DesktopNotificationScheduler.h"
#include "toolkit/ObjectExtensions.h"
#include "ui/ScreenParts.h"
#include "ui/SettingsPopup.h"
#include "ui/UIController.h"

// The HUD: the pre-play view before her first tap, the in-game panel and its notices after it, with a
// hint of the next input on both faces.

GameUI::GameUI() {
  BindOperation("StartShopping", [] {
    if (GameController* gc = GameController::Current()) gc->StartShopping();
  });
  BindOperation("OnSettingsPressed", [] { OnSettingsPressed(); });
}

void GameUI::Awake() {
  UIBase::Awake();
  screen_parts::Find(*this, "Preplay", preplay);
  screen_parts::Find(*this, "Preplay/LevelText", levelText);
  screen_parts::Find(*this, "Hint", hintText);
  screen_parts::Find(*this, "PreplayHintSpot", preplayHintSpot);
  screen_parts::Find(*this, "InGame", inGame);
  screen_parts::Find(*this, "StackResult", stackResult);
  screen_parts::Find(*this, "FallResult", fallResult);
  screen_parts::Find(*this, "RewardNotifier", rewardNotifier);
  screen_parts::Find(*this, "FlipNotifier", flipNotifier);
  screen_parts::Find(*this, "RightCorner/Coin", coinCorner);
  screen_parts::Find(*this, "RightCorner", rightCorner);
  screen_parts::Find(*this, "Settings", settingsButton);
  screen_parts::Find(*this, "Reminder", reminderNotice);
  screen_parts::Find(*this, "Reminder/Label", reminderText);
  if (auto* desktop = dynamic_cast<QuorvinExtra::DesktopNotificationScheduler*>(
          &QuorvinExtra::PlatformServices::Current().localNotifications())) {
    reminderToken_ = desktop->localNotificationDelivered.Add(
        [self = engine::Ref<GameUI>(this)](const QuorvinExtra::LocalNotificationContent& content) {
          if (self) self->OnReminderDelivered(content.body);
        });
  }
}

void GameUI::OnDestroy() {
  if (reminderToken_) {
    if (auto* desktop = dynamic_cast<QuorvinExtra::DesktopNotificationScheduler*>(
            &QuorvinExtra::PlatformServices::Current().localNotifications()))
      desktop->localNotificationDelivered.Remove(reminderToken_);
    reminderToken_ = 0;
  }
  UIBase::OnDestroy();
}

void GameUI::OnReminderDelivered(const std::string& body) {
  if (engine::Text* text = reminderText.Get()) text->text = body;
  if (QuickNoti* notice = reminderNotice.Get()) notice->Show();
}

void GameUI::OnSettingsPressed() {
  UIController* ui = UIController::Current();
  if (!ui || !ui->popupManager || !ui->popupManager->ShowPopup<SettingsPopup>()) {
    engine::Log::Warning("GameUI: the settings panel has no layout among the popups; it cannot open");
    return;
  }
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
}

void GameUI::OnShowing() {
  UIBase::OnShowing();
  if (QuorvinExtra::CoinCorner* corner = coinCorner.Get()) corner->ResetValue(std::nullopt);
}

void GameUI::OnCoinsAdded(int amount) {
  if (QuorvinExtra::CoinCorner* corner = coinCorner.Get()) corner->ShiftCoin(amount);
}

void GameUI::Update() {
  engine::Text* hint = hintText.Get();
  // Only the in-game hint swaps; the tap hint and a hidden hint are left to the faces.
  if (!hint || !hint->gameObject().activeSelf()) return;
  if (hint->text != kHoldHint && hint->text != kSwingHint) return;
  const LevelRoot* root = GameController::ActiveRoot();
  const Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  const CheerRig* rig = cheer ? cheer->rig.Get() : nullptr;
  const bool swinging =
      rig && rig->isTrackObjectControlling() && dynamic_cast<const SwingBar*>(cheer->lastJumpedIn.Get()) != nullptr;
  const char* want = swinging ? kSwingHint : kHoldHint;
  if (hint->text != want) hint->text = want;
}

void GameUI::ClearNotices() {
  if (FlipNotifier* flip = flipNotifier.Get()) flip->Clear();
  if (RewardNotifier* reward = rewardNotifier.Get()) reward->Clear();
  if (QuorvinExtra::CoinCorner* corner = coinCorner.Get()) corner->ResetValue(std::nullopt);
}

bool GameUI::AnyNewContent() {
  const ContentManager* catalogue = ContentManager::Instance();
  if (!catalogue) return false;
  for (const ContentItemBase* item : catalogue->GetAllContents()) {
    if (item && item->IsNew()) return true;
  }
  return false;
}

void GameUI::SetFace(bool inGameFace) {
  if (GameMain* panel = inGame.Get()) panel->Show(inGameFace);
  // Settings are changed before a run, never during one.
  if (engine::GameObject* settings = settingsButton.Get()) settings->SetActive(!inGameFace);
  if (engine::Text* hint = hintText.Get()) {
    hint->gameObject().SetActive(true);
    hint->text = inGameFace ? kHoldHint : kTapHint;
    PlaceHint(*hint, inGameFace);
  }
  if (GamePreplay* view = preplay.Get()) view->Show(!inGameFace);
  // The keys are counted before a run; in play the corner keeps to the coins, clear of the level bar.
  if (QuorvinExtra::CommonRightCorner* corner = rightCorner.Get()) {
    corner->keysOn = !inGameFace;
    corner->Refresh();
  }
}

void GameUI::PlaceHint(engine::Text& hint, bool inGameFace) {
  auto* rect = hint.gameObject().GetComponent<engine::RectTransform>();
  const engine::RectTransform* spot = preplayHintSpot.Get();
  if (!rect || !spot) return;
  if (!inGameHintPlace_) inGameHintPlace_ = HintPlace{rect->anchorMin, rect->anchorMax, rect->anchoredPosition};
  const HintPlace place =
      inGameFace ? *inGameHintPlace_ : HintPlace{spot->anchorMin, spot->anchorMax, spot->anchoredPosition};
  rect->anchorMin = place.anchorMin;
  rect->anchorMax = place.anchorMax;
  rect->anchoredPosition = place.position;
}

void GameUI::HideResults() {
  // A card still waiting for its delay belongs to a landing that is over.
  if (pendingResult_) StopRoutine(pendingResult_);
  pendingResult_ = {};
  if (StackResult* card = stackResult.Get()) card->Hide();
  if (FallResult* fall = fallResult.Get()) fall->Hide();
}

void GameUI::OnGameStart() {
  HideResults();
  isInGame = false;
  SetFace(false);
  if (GameMain* panel = inGame.Get()) panel->Setup();
  ClearNotices();
  if (QuorvinExtra::CoinCorner* corner = coinCorner.Get()) corner->ResetValue(std::nullopt);
  lastFlipExpression.reset();
}

void GameUI::OnSkip() {
  // Hidden, but a card still waiting is the skipped cheerleader's own: it leads on to the next round.
  if (StackResult* card = stackResult.Get()) card->Hide();
  if (FallResult* fall = fallResult.Get()) fall->Hide();
  // The in-game face shows, but isInGame stays what it was: her first tap still turns the HUD over.
  SetFace(true);
  if (GamePreplay* view = preplay.Get()) view->InstantHide();
  if (GameMain* panel = inGame.Get()) panel->Setup();
  // Only the take-off grade is wiped; a flip notice still up is left to run out by itself.
  if (RewardNotifier* reward = rewardNotifier.Get()) reward->Clear();
}

void GameUI::OnCheerCreated(Cheerleader& cheer) {
  if (GameMain* panel = inGame.Get()) panel->OnCheerCreated(cheer);
  HideResults();
  isInGame = false;
  SetFace(false);
}

void GameUI::OnCheerBegin(Cheerleader&) {
  if (isInGame) return;
  isInGame = true;
  SetFace(true);
}

void GameUI::OnCheerStacked(Cheerleader& cheer) {
  if (GameMain* panel = inGame.Get()) panel->OnCheerStacked(cheer);
  if (engine::Text* hint = hintText.Get()) hint->gameObject().SetActive(false);
  if (!stackResult) return;
  if (pendingResult_) StopRoutine(pendingResult_);
  pendingResult_ = QuorvinExtra::ObjectExtensions::KLOVWait(*this, kStackResultDelay, false,
                                                            [this, c = engine::Ref<Cheerleader>(&cheer)] {
                                                              pendingResult_ = {};
                                                              if (StackResult* card = stackResult.Get(); card && c)
                                                                card->Show(*c);
                                                            });
}

void GameUI::OnCheerCrashed(Cheerleader&) {
  ClearNotices();
  if (engine::Text* hint = hintText.Get()) hint->gameObject().SetActive(false);
  if (FallResult* fall = fallResult.Get()) {
    fall->SetKind(lastFallen_);
    fall->Show();
  }
}

void GameUI::OnCheerOutcome(bool fallen) {
  lastFallen_ = fallen;
  // The outcome may come after the notice went up; it rewords the banner then.
  if (FallResult* fall = fallResult.Get(); fall && fall->gameObject().activeSelf()) fall->SetKind(fallen);
}

void GameUI::OnCheerFallen(Cheerleader& cheer) { OnCheerCrashed(cheer); }

void GameUI::OnCheerFlipping(Cheerleader& cheer) {
  if (GameMain* panel = inGame.Get(); panel && panel->objectiveBar) panel->objectiveBar->OnFlipRegistered(cheer);
  const ActionRewardConfig* config = ActionRewardConfig::Instance();
  const ActionRewardConfig empty;
  // Without the config the count still shows, with no words, as it would for a count no entry covers.
  auto [expression, color] = PickFlipNotice(config ? *config : empty, cheer.flips(), lastFlipExpression);
  if (FlipNotifier* notice = flipNotifier.Get()) notice->Queue(cheer.flips(), expression, color);
  lastFlipExpression = expression;
}

void GameUI::OnCheerFlipConcluded(Cheerleader&, const std::optional<ActionRewardConfig::FlipActionEntry>&) {}

void GameUI::OnCheerJumpRewarded(Cheerleader&, const ActionRewardConfig::JumpActionEntry& entry) {
  if (RewardNotifier* notice = rewardNotifier.Get()) notice->Queue(entry);
}

std::pair<std::optional<std::string>, engine::Color> GameUI::PickFlipNotice(const ActionRewardConfig& config, int flips,
                                                                            const std::optional<std::string>& last) {
  const std::vector<ActionRewardConfig::FlipInstantEntry> entries = config.GetFlipInstantEntries(flips);
  std::vector<const std::string*> candidates;
  for (const auto& e : entries) {
    for (const std::string& x : e.expressions) {
      if (!last || x != *last) candidates.push_back(&x);
    }
  }
  std::optional<std::string> expression;
  if (!candidates.empty()) {
    expression = *candidates[engine::Random::RangeInclusive(0, static_cast<int>(candidates.size()) - 1)];
  }
  // Drawn apart from the expression, as the words and the colour of a notice are chosen independently.
  engine::Color color(0, 0, 0, 0);
  if (!entries.empty()) color = entries[engine::Random::RangeInclusive(0, static_cast<int>(entries.size()) - 1)].color;
  return {expression, color};
}
