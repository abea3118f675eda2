#pragma once
// Popups that write their hooks into the test journal, and a manager with a dimming backdrop built in code.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Journaled.h"
#include "toolkit/ui/PopupBase.h"
#include "toolkit/ui/PopupManager.h"

namespace QuorvinExtra::test {

class JournalPopup : public support::Journaled<PopupBase> {};

class PopupA : public JournalPopup {};
class PopupB : public JournalPopup {};
class PopupC : public JournalPopup {};
/// Never placed below a manager: stands for a popup the scene lacks.
class MissingPopup : public JournalPopup {};

class PopupFixture : public engine::test::UiFixture {
 protected:
  static constexpr float kDimAlpha = 0.7f;
  static constexpr double kDt = 1.0 / 60.0;

  /// Builds canvas > manager > [Dim, A, B, C]; the manager wakes once everything is in place.
  void SetUp() override {
    engine::Canvas* canvas = MakeCanvas();
    engine::GameObject* root = engine::GameObject::Create("Popups", &canvas->transform());
    root->SetActive(false);
    manager = root->AddComponent<PopupManager>();
    engine::GameObject* dim = engine::GameObject::Create("Dim", &root->transform());
    dimImage = dim->AddComponent<engine::Image>();
    dimImage->color = engine::Color(0.1f, 0.05f, 0.15f, kDimAlpha);
    manager->background = dimImage;
    a = Add<PopupA>("A", *root);
    b = Add<PopupB>("B", *root);
    c = Add<PopupC>("C", *root);
    root->SetActive(true);
  }

  template <class T>
  T* Add(const char* name, engine::GameObject& parent) {
    T* p = engine::GameObject::Create(name, &parent.transform())->AddComponent<T>();
    p->journal = &journal;
    return p;
  }

  /// Runs frames until the open/close animations (0.1 s) are surely over.
  void Settle() { Step(10, kDt); }

  /// The stack as names, oldest first.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& p : manager->shownPopups) names.push_back(p ? p->gameObject().name() : "<dead>");
    return names;
  }
  bool DimOn() const { return dimImage->gameObject().activeSelf(); }

  PopupManager* manager = nullptr;
  engine::Image* dimImage = nullptr;
  PopupA* a = nullptr;
  PopupB* b = nullptr;
  PopupC* c = nullptr;
};

}  // namespace QuorvinExtra::test
