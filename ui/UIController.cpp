/*
 * Keeps the list of managed screens, switches them, and opens the flow's popups through one popup
 * manager. Awake fills the list from the uiRoot subtree or, without one, from the registered
 * default slots, then installs itself as the flow's prompt owner. Each switch first picks up
 * default screens built since, then walks the list in order, skipping entries whose screen was
 * destroyed.
 */
#include "ui/UIController.h"

#include <algorithm>

#include "engine/app/ScriptCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/GameEvents.h"
#include "ui/AskNotiPopup.h"
#include "ui/DailyCoinPopup.h"
#include "ui/DebugUtils.h"
#include "ui/GuidePopup.h"
#include "ui/ObjectivePopup.h"
#include "ui/SkipPopup.h"

void UIController::Add(IUIBase* screen) {
  if (screen) uis.push_back({&screen->screenComponent(), screen});
}

// Compares the two aspect ratios by cross-multiplying, which needs no division. For a 1080x1920
// reference, a 1920x1080 window gives 1920*1920 > 1080*1080, so 1, while a 1080x2340 phone gives
// 0. Sizes that are not positive also give 0.
float UIController::FitMatch(engine::Vec2 screen, engine::Vec2 reference) {
  if (!(screen.x > 0) || !(screen.y > 0) || !(reference.x > 0) || !(reference.y > 0)) return 0.0f;
  return screen.x * reference.y > reference.x * screen.y ? 1.0f : 0.0f;
}

void UIController::LateUpdate() {
  engine::UiSystem* ui = engine::Engine::Current().FindService<engine::UiSystem>();
  if (!ui) return;
  const engine::Vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  for (engine::Canvas* canvas : ui->canvases()) {
    if (canvas) canvas->matchWidthOrHeight = FitMatch(screen, canvas->referenceResolution);
  }
}

void UIController::Awake() {
  SingletonMono::Awake();
  uis.clear();
  if (engine::Transform* root = uiRoot.Get()) {
    // The true argument takes in inactive objects too, since a hidden screen is an inactive one
    // and must still be managed.
    for (IUIBase* s : root->gameObject().GetComponentsInChildren<IUIBase>(true)) {
      if (!s->IsSeparated()) Add(s);
    }
  } else {
    for (const DefaultSlot& slot : defaultScreens_) {
      if (slot.current) Add(slot.current());
    }
  }
  if (!popupManager) popupManager = engine::FindObjectOfType<QuorvinExtra::PopupManager>(true);
  listeners_.Listen();
  GameEvents& events = GameEvents::Of();
  // Recording the owner lets OnDestroy tell whether the flow still points at this controller.
  events.promptsOwner = this;
  events.showDebugPanel = [](bool show) { QuorvinExtra::DebugUtils::ToggleDebugUI(show); };
  events.godMode = [] { return QuorvinExtra::DebugUtils::IsGod(); };
  // The notice no flow opens, for scripts and testers; and the testers' panel without its five taps.
  engine::ScriptCommands::Register(kShowFromNowOnCommand, [self = engine::Ref<UIController>(this)] {
    if (self && self->popupManager) self->popupManager->ShowPopup<FromNowOnPopup>();
  });
  engine::ScriptCommands::Register(kToggleDebugCommand, [] { QuorvinExtra::DebugUtils::ToggleDebugUI(); });
}

void UIController::OnDestroy() {
  listeners_.Unlisten();
  engine::ScriptCommands::Unregister(kShowFromNowOnCommand);
  engine::ScriptCommands::Unregister(kToggleDebugCommand);
  // Clears the hooks only while this controller still owns them, so one that took over in the
  // meantime keeps its own.
  if (GameEvents* events = GameEvents::Find(); events && events->promptsOwner.Get() == this) {
    events->promptsOwner.Reset();
    events->showDebugPanel = nullptr;
    events->godMode = nullptr;
  }
  SingletonMono::OnDestroy();
}

bool UIController::ShowDailyCoin(int coin) {
  DailyCoinPopup* popup = popupManager ? popupManager->ShowPopup<DailyCoinPopup>() : nullptr;
  if (popup) popup->coin = coin;
  // Stored even when null, so after a failed opening a later SetDailyCoinTitle does not retitle an
  // older popup.
  lastDailyCoin_ = popup;
  return popup != nullptr;
}

void UIController::SetDailyCoinTitle(const std::string& title) {
  if (DailyCoinPopup* popup = lastDailyCoin_.Get()) popup->SetTitle(title);
}

// When no popup opens, the answer callback is dropped uncalled, and the false result is the
// caller's only sign of it.
bool UIController::AskNotifications(std::function<void(bool)> answer) {
  AskNotiPopup* popup = popupManager ? popupManager->ShowPopup<AskNotiPopup>() : nullptr;
  if (popup) popup->callback = std::move(answer);
  return popup != nullptr;
}

bool UIController::ShowObjective(std::function<void()> onClose) {
  ObjectivePopup* popup = popupManager ? popupManager->ShowPopup<ObjectivePopup>() : nullptr;
  if (popup) popup->onClose = std::move(onClose);
  return popup != nullptr;
}

PlayPrompts::SkipOffer UIController::OfferSkip() {
  SkipPopup* popup = popupManager ? popupManager->ShowPopup<SkipPopup>() : nullptr;
  if (!popup) return {};
  // The returned check holds a Ref instead of the raw pointer, so asking after the popup was
  // destroyed yields false.
  return {popup, [p = engine::Ref<SkipPopup>(popup)] { return p && p->watchedAds; }};
}

bool UIController::AnyPopupOpen() const {
  // The top of the stack is the one shown (or closing); one put away without its manager counts no more.
  const QuorvinExtra::PopupBase* top = popupManager ? popupManager->CurrentPopup() : nullptr;
  return top && top->IsActive();
}

void UIController::AddLateDefaults() {
  if (uiRoot) return;
  for (const DefaultSlot& slot : defaultScreens_) {
    IUIBase* screen = slot.current ? slot.current() : nullptr;
    if (!screen) continue;
    // Compares live screens by address. A destroyed entry yields null and never matches, so a
    // rebuilt screen is added as a new entry, while a known one is not listed twice.
    const bool known = std::any_of(uis.begin(), uis.end(), [screen](const Entry& e) { return e.Get() == screen; });
    if (!known) Add(screen);
  }
}

// Shows and hides in a single pass, so a match early in the list is shown before later screens are
// hidden. A matching screen that is already up runs its show hooks again.
void UIController::ShowOnlyMatching(const std::function<bool(IUIBase*)>& match) {
  AddLateDefaults();
  for (const Entry& e : uis) {
    IUIBase* s = e.Get();
    if (!s) continue;
    if (match(s)) {
      s->Show();
    } else if (s->IsShown()) {
      s->Hide();
    }
  }
}

void UIController::HideAll() {
  AddLateDefaults();
  for (const Entry& e : uis) {
    // Hide runs without an IsShown check, so the hide hooks also run on screens that were already
    // hidden.
    if (IUIBase* s = e.Get()) s->Hide();
  }
}

void UIController::OnGameStart() {
  const DefaultSlot& game = defaultScreens_[static_cast<size_t>(DefaultScreen::Game)];
  // An unregistered slot holds an empty function, and calling it would throw. Returning here
  // leaves the screens as they are.
  if (!game.isType) {
    engine::Log::Warning("UIController: no screen is registered as the in-game HUD; nothing is shown at game start");
    return;
  }
  ShowOnlyMatching(game.isType);
}

void UIController::OnGameWon() { HideAll(); }
