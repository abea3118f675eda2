#pragma once
// The card after every stacked cheerleader: the medal she earned and the continue button that brings on
// the next cheerleader or ends the level. A part of the HUD; its object's active state is its visibility.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiOperationTarget.h"
#include "scoring/MedalType.h"
#include "toolkit/ui/TextSetter.h"

class Cheerleader;

class StackResult : public engine::Component, public engine::UiOperationTarget {
 public:
  /// The title of the very first landing of the game's first level.
  static constexpr const char* kFirstLandingTitle = "Nice job!";
  /// The title's value for a landing without a medal.
  static constexpr const char* kNoMedalTitle = "no medal";

  /// The title; its template words the medal's name (layout part "Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// Holds the medal image; shown only for a medal (layout part "Medal").
  engine::Ref<engine::Transform> medalGroup;
  /// The medal disc, tinted with the medal's colour (layout part "Medal/Image").
  engine::Ref<engine::Image> medalImage;
  /// Holds the continue button, which pops in last (layout part "Buttons").
  engine::Ref<engine::Transform> btnGroup;

  /// Binds "OnContinuePressed" for the card's button.
  StackResult();

  /// Finds the parts the designer did not set.
  void Awake() override;

  /// Shows the card for her landing: title, medal and the pop-in animation.
  void Show(Cheerleader& cheer);
  /// Hides the card at once.
  void Hide();
  /// The continue button: hides the card, then the game controller brings on the next round or the win.
  void OnContinuePressed();

  /// The title for a landing: kFirstLandingTitle for the first one of level index 0 (userStackedCount 1),
  /// otherwise the medal's name, or kNoMedalTitle. `raw` tells whether the text bypasses the template.
  static std::string TitleFor(MedalType medal, int levelIndex, int userStackedCount, bool& raw);
  /// The tint of a medal's disc (white for none).
  static engine::Color MedalColor(MedalType medal);
};
