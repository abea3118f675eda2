#pragma once
// Testers' ways in on a device: a hidden spot that acts after several quick taps (by default five, each
// within 0.3 s of the last), and objects that exist only in development builds.

#include <functional>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace QuorvinExtra {

class BackdoorButton : public engine::Component, public engine::IPointerHandler {
 public:
  /// What the button does when triggered: nothing of its own, flip the testers' panel, or wipe every
  /// stored preference.
  enum class Type { Default = 0, ToggleDebug = 1, ClearPrefs = 2 };

  /// Taps are ignored while false.
  bool backdoorEnabled = true;
  /// Taps that trigger the button.
  int clicksNeeded = 5;
  /// Longest gap between two counted taps (seconds of game time).
  float maxClickInterval = 0.3f;
  Type type = Type::Default;
  /// Listeners run after every trigger.
  engine::Event<> onClicksReached;
  /// Taps counted so far, and when the last one came (-1 after a reset).
  int clickCounter = 0;
  double lastClick = -1;

  /// Layout fields: backdoorEnabled, clicksNeeded, maxClickInterval, type.
  static void Describe(engine::FieldList<BackdoorButton>& f);

  void OnPointerClick(const engine::PointerEventData&) override { Click(); }
  /// One tap: counted (a slow one starts a new count); the needed count triggers the button.
  void Click();
  /// Forgets the counted taps.
  void ResetClick() {
    clickCounter = 0;
    lastClick = -1;
  }
};

/// Removes its object at creation unless the game runs in editor mode or as a development build.
class DebugOnly : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace QuorvinExtra

BW_ENUM_NAMES(QuorvinExtra::BackdoorButton::Type, {QuorvinExtra::BackdoorButton::Type::Default, "Default"},
              {QuorvinExtra::BackdoorButton::Type::ToggleDebug, "ToggleDebug"},
              {QuorvinExtra::BackdoorButton::Type::ClearPrefs, "ClearPrefs"});
