#pragma once
// Base of the game's screens. Each is a scene singleton (GameUI::Current()), is shown exactly while its
// object is active, and binds the operations its layout's buttons call by name:
//
//   class GameWonUI : public UIBase<GameWonUI> {
//     void Awake() override { UIBase::Awake(); BindOperation("OnContinuePressed", [this] { Continue(); }); }
//     void OnShown() override { ... }
//   };

#include "engine/core/Component.h"
#include "engine/ui/UiOperationTarget.h"
#include "toolkit/SingletonMono.h"
#include "ui/IUIBase.h"

template <class T>
class UIBase : public QuorvinExtra::SingletonMono<T>, public IUIBase, public engine::UiOperationTarget {
 public:
  /// A separated screen is never shown or hidden by UIController (designer-set; default false).
  bool separated = false;

  bool IsShown() const override { return this->gameObject().activeSelf(); }
  bool IsSeparated() const override { return separated; }
  void Show() override {
    OnShowing();
    this->gameObject().SetActive(true);
    OnShown();
  }
  void Hide() override {
    OnHiding();
    this->gameObject().SetActive(false);
    OnHidden();
  }
  engine::Component& screenComponent() override { return *this; }

 protected:
  /// Before the screen is activated. Default: nothing.
  virtual void OnShowing() {}
  /// After the screen was activated. Default: nothing.
  virtual void OnShown() {}
  /// Before the screen is deactivated. Default: nothing.
  virtual void OnHiding() {}
  /// After the screen was deactivated. Default: nothing.
  virtual void OnHidden() {}
};
