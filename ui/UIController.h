#pragma once
// Switches the game's screens so that one shows at a time, and hands out the popup manager:
//
//   UIController::Current()->ShowOnly<GameWonUI>();
//   bool opening = false;
//   UIController::Current()->popupManager->ShowPopup<SkipPopup>(opening);

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/SingletonMono.h"
#include "toolkit/ui/PopupManager.h"
#include "ui/IUIBase.h"

class UIController : public QuorvinExtra::SingletonMono<UIController> {
 public:
  /// The fixed screens managed when no uiRoot is set, in the order they are switched.
  enum class DefaultScreen { Game = 0, GameWon = 1, GameWonBonus = 2, GameLost = 3 };

  /// One managed screen, held by a checked handle.
  struct Entry {
    engine::Ref<engine::Component> component;
    IUIBase* screen = nullptr;
    /// The screen, or null once it was destroyed.
    IUIBase* Get() const { return component ? screen : nullptr; }
  };

  /// The popup manager every caller opens popups through; found in the scene at creation when unset.
  engine::Ref<QuorvinExtra::PopupManager> popupManager;
  /// The subtree holding the managed screens (optional).
  engine::Ref<engine::Transform> uiRoot;
  /// The managed screens, in order; filled at creation.
  std::vector<Entry> uis;

  /// Tells the controller which screen class fills a default slot (GameUI fills Game, and so on); the
  /// game registers its four screens once at start-up.
  template <class T>
  static void SetDefaultScreen(DefaultScreen slot) {
    defaultScreens_[static_cast<size_t>(slot)] = {[] { return static_cast<IUIBase*>(T::Current()); },
                                                  [](IUIBase* s) { return dynamic_cast<T*>(s) != nullptr; }};
  }

  /// Forgets every default-slot registration (tests; a restart of the boot sequence).
  static void ClearDefaultScreens() { defaultScreens_ = {}; }

  /// Registers the managed screens and finds the popup manager.
  void Awake() override;

  /// Shows every managed screen of type T (again, when already shown) and hides the other shown ones.
  template <class T>
  void ShowOnly() {
    ShowOnlyMatching([](IUIBase* s) { return dynamic_cast<T*>(s) != nullptr; });
  }
  /// Hides every managed screen, shown or not, in order.
  void HideAll();
  /// A level was set up: only the in-game HUD shows.
  void OnGameStart();
  /// The level was won: every screen hides before the win animation.
  void OnGameWon();
  /// The level was lost: nothing here (the HUD and the skip popup show the loss).
  void OnGameLost() {}

 private:
  struct DefaultSlot {
    std::function<IUIBase*()> current;
    std::function<bool(IUIBase*)> isType;
  };
  void ShowOnlyMatching(const std::function<bool(IUIBase*)>& match);
  void Add(IUIBase* screen);

  static inline std::array<DefaultSlot, 4> defaultScreens_{};
};
