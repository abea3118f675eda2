#include "ui/UIController.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"

void UIController::Add(IUIBase* screen) {
  if (screen) uis.push_back({&screen->screenComponent(), screen});
}

void UIController::Awake() {
  SingletonMono::Awake();
  uis.clear();
  if (engine::Transform* root = uiRoot.Get()) {
    for (IUIBase* s : root->gameObject().GetComponentsInChildren<IUIBase>(true)) {
      if (!s->IsSeparated()) Add(s);
    }
  } else {
    for (const DefaultSlot& slot : defaultScreens_) {
      if (slot.current) Add(slot.current());
    }
  }
  if (!popupManager) popupManager = engine::FindObjectOfType<QuorvinExtra::PopupManager>(true);
}

void UIController::ShowOnlyMatching(const std::function<bool(IUIBase*)>& match) {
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
  for (const Entry& e : uis) {
    if (IUIBase* s = e.Get()) s->Hide();
  }
}

void UIController::OnGameStart() {
  const DefaultSlot& game = defaultScreens_[static_cast<size_t>(DefaultScreen::Game)];
  if (!game.isType) {
    engine::Log::Warning("UIController: no screen is registered as the in-game HUD; nothing is shown at game start");
    return;
  }
  ShowOnlyMatching(game.isType);
}

void UIController::OnGameWon() { HideAll(); }
