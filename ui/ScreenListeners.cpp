/*
 * Routes flow and level events to the screen controller, the HUD and the win screens. Each handler
 * captures no screen and looks up the current one when its event arrives, so an event that finds
 * none is dropped. The subscriptions live in subs_, which also serves as the flag that listening
 * is on.
 */
#include "ui/ScreenListeners.h"

#include "cheer/Cheerleader.h"
#include "game/GameEvents.h"
#include "game/LevelEvents.h"
#include "ui/GameUI.h"
#include "ui/GameWonBonusUI.h"
#include "ui/GameWonUI.h"
#include "ui/ShopUI.h"
#include "ui/UIController.h"

namespace {

// Runs `f` on the current HUD, or does nothing when there is none.
template <class F>
void WithHud(F f) {
  if (GameUI* hud = GameUI::Current()) f(*hud);
}

void WithController(void (UIController::*op)()) {
  if (UIController* ui = UIController::Current()) (ui->*op)();
}

}  // namespace

void ScreenListeners::Listen() {
  // A second call must not subscribe again, or each event would reach its screen twice.
  if (!subs_.empty()) return;
  using G = GameEvents;
  using L = LevelEvents;
  using engine::Subscribe;
  subs_.push_back(Subscribe(
      &G::gameStarted, [] { WithController(&UIController::OnGameStart); }, G::kScreens));
  subs_.push_back(Subscribe(
      &G::gameStarted, [] { WithHud([](GameUI& h) { h.OnGameStart(); }); }, G::kHud));
  subs_.push_back(Subscribe(
      &G::gameWon, [] { WithController(&UIController::OnGameWon); }, G::kScreens));
  subs_.push_back(Subscribe(
      &G::gameLost, [] { WithController(&UIController::OnGameLost); }, G::kScreens));
  subs_.push_back(Subscribe(
      &G::levelSkipped, [] { WithHud([](GameUI& h) { h.OnSkip(); }); }, G::kHud));
  subs_.push_back(Subscribe(
      &G::cheerCreated, [](Cheerleader& c) { WithHud([&](GameUI& h) { h.OnCheerCreated(c); }); }, G::kHud));
  subs_.push_back(Subscribe(
      &G::cheerBegan, [](Cheerleader& c) { WithHud([&](GameUI& h) { h.OnCheerBegin(c); }); }, G::kHud));
  subs_.push_back(Subscribe(
      &G::cheerStacked, [](Cheerleader& c) { WithHud([&](GameUI& h) { h.OnCheerStacked(c); }); }, G::kHud));
  subs_.push_back(Subscribe(
      &G::cheerCrashed, [](Cheerleader& c) { WithHud([&](GameUI& h) { h.OnCheerCrashed(c); }); }, G::kHud));
  subs_.push_back(Subscribe(&L::cheerOutcome, [](LevelRoot&, Cheerleader&, L::CheerOutcome outcome) {
    // The HUD already hears of a stacked cheerleader through cheerStacked, so passing this outcome
    // on would report her twice.
    if (outcome == L::CheerOutcome::Stacked) return;
    // The flag is true for Fallen and false for every other outcome that gets here.
    WithHud([&](GameUI& h) { h.OnCheerOutcome(outcome == L::CheerOutcome::Fallen); });
  }));
  subs_.push_back(Subscribe(
      &G::coinsAdded, [](int amount) { WithHud([&](GameUI& h) { h.OnCoinsAdded(amount); }); }, G::kHud));
  // The value goes into a static member, so it is kept even when no win screen exists yet to
  // receive it.
  subs_.push_back(Subscribe(&G::bonusProgressed, [](float before) { GameWonUI::PreOpenBonusProgress = before; }));
  subs_.push_back(Subscribe(&G::winScreenDue, [](LevelType type) {
    UIController* ui = UIController::Current();
    if (!ui) return;
    // Bonus levels have a win screen of their own; every other level type shares GameWonUI.
    if (type == LevelType::Bonus) {
      ui->ShowOnly<GameWonBonusUI>();
    } else {
      ui->ShowOnly<GameWonUI>();
    }
  }));
  subs_.push_back(Subscribe(&G::shopShown, [](bool open) {
    UIController* ui = UIController::Current();
    if (!ui) return;
    if (open) {
      ui->ShowOnly<ShopUI>();
    } else {
      // Closing the shop leads back to the HUD, whichever screen was up before the shop opened.
      ui->ShowOnly<GameUI>();
    }
  }));
  subs_.push_back(Subscribe(&L::jumpRewarded, [](Cheerleader& c, const ActionRewardConfig::JumpActionEntry& e) {
    WithHud([&](GameUI& h) { h.OnCheerJumpRewarded(c, e); });
  }));
  // The event's number is dropped; the HUD is handed just the cheerleader.
  subs_.push_back(
      Subscribe(&L::flipping, [](Cheerleader& c, int) { WithHud([&](GameUI& h) { h.OnCheerFlipping(c); }); }));
  // The grade may be empty and is passed on that way, so the HUD has to handle flips that earned
  // none.
  subs_.push_back(
      Subscribe(&L::flipConcluded, [](Cheerleader& c, const std::optional<ActionRewardConfig::FlipActionEntry>& e) {
        WithHud([&](GameUI& h) { h.OnCheerFlipConcluded(c, e); });
      }));
}

// Dropping the subscriptions ends them, and the empty list lets a later Listen start afresh.
void ScreenListeners::Unlisten() { subs_.clear(); }
