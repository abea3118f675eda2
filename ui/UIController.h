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
#include "engine/math/Types.h"
#include "game/PlayPrompts.h"
#include "toolkit/SingletonMono.h"
#include "toolkit/ui/PopupManager.h"
#include "ui/IUIBase.h"
#include "ui/ScreenListeners.h"

class DailyCoinPopup;

class UIController : public QuorvinExtra::SingletonMono<UIController>, public PlayPrompts {
 public:
  /// Script commands: open the from-now-on notice; flip the testers' panel (it exists in development
  /// builds only).
  static constexpr const char* kShowFromNowOnCommand = "ShowPopup:FromNowOn";
  static constexpr const char* kToggleDebugCommand = "ToggleDebugUI";

  /// The fixed screens managed when no uiRoot is set, in the order they are switched.
  enum class DefaultScreen { Game = 0, GameWon = 1, GameWonBonus = 2, GameLost = 3, Shop = 4 };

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

  /// Registers the managed screens, finds the popup manager, and starts answering the flow: its events
  /// reach the screens, its popups open through the manager.
  void Awake() override;
  /// Stops answering the flow.
  void OnDestroy() override;
  /// Keeps every canvas whole on the screen (FitMatch), whatever the window's shape.
  void LateUpdate() override;
  /// The canvas match that shows the whole of a `reference` layout on `screen`: by the width (0) on a screen
  /// as narrow as the reference or narrower (a phone held upright), by the height (1) on a wider one (a
  /// tablet, a landscape window), where matching the width would push the layout's top and bottom off it.
  static float FitMatch(engine::Vec2 screen, engine::Vec2 reference);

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

  // The flow's popups, opened through popupManager; each is false (or null) when it cannot be shown.
  bool ShowDailyCoin(int coin) override;
  void SetDailyCoinTitle(const std::string& title) override;
  bool AskNotifications(std::function<void(bool)> answer) override;
  bool ShowObjective(std::function<void()> onClose) override;
  SkipOffer OfferSkip() override;
  bool AnyPopupOpen() const override;

 private:
  struct DefaultSlot {
    std::function<IUIBase*()> current;
    std::function<bool(IUIBase*)> isType;
  };
  void ShowOnlyMatching(const std::function<bool(IUIBase*)>& match);
  void Add(IUIBase* screen);

  /// Without a uiRoot: adds the default screens that were built after the controller woke (a layout loaded
  /// later, such as the shop's).
  void AddLateDefaults();

  static inline std::array<DefaultSlot, 5> defaultScreens_{};
  ScreenListeners listeners_;
  engine::Ref<DailyCoinPopup> lastDailyCoin_;
};
