#pragma once
// Screens that write their hooks into the test journal, under one root the controller manages.

#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Journaled.h"
#include "ui/UIBase.h"
#include "ui/UIController.h"

namespace screens_test {

template <class T>
class JournalScreen : public support::Journaled<UIBase<T>> {};

class HudScreen : public JournalScreen<HudScreen> {};
class WinScreen : public JournalScreen<WinScreen> {};
class LoseScreen : public JournalScreen<LoseScreen> {};
/// Switched by its owner, never by the controller.
class OverlayScreen : public JournalScreen<OverlayScreen> {
 public:
  OverlayScreen() { separated = true; }
};

class ScreenFixture : public engine::test::UiFixture {
 protected:
  ~ScreenFixture() override { UIController::ClearDefaultScreens(); }

  template <class T>
  T* Add(const char* name, engine::Transform* parent, bool active) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    T* s = g->AddComponent<T>();
    s->journal = &journal;
    g->SetActive(active);
    return s;
  }
  /// A controller that wakes with the given root (none: the default screens).
  UIController* MakeController(engine::Transform* root) {
    engine::GameObject* g = engine::GameObject::Create("UIController");
    g->SetActive(false);
    auto* c = g->AddComponent<UIController>();
    c->uiRoot = root;
    g->SetActive(true);
    return c;
  }
};

}  // namespace screens_test
