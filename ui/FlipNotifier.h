#pragma once
// The notice that pops up on every completed flip: her flip count so far and a cheering word in the
// colour of its grade. There is no queue: a new flip replaces the notice at once, so the count the player
// sees is always the latest. A part of the HUD; the notice object's active state is its visibility.

#include <optional>
#include <string>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/ui/TextSetter.h"

class FlipNotifier : public engine::Component {
 public:
  /// The notice that scales in and out (layout part "Noti").
  engine::Ref<engine::RectTransform> noti;
  /// The flip count; its template words the number (layout part "Noti/Counter").
  engine::Ref<QuorvinExtra::TextSetter> counter;
  /// The cheering word, tinted per notice (layout part "Noti/Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// Seconds the notice takes to grow from nothing to full size.
  float inTime = 0.25f;
  /// Easing of the growth; overshoots a little so the word lands with a bounce.
  engine::EaseCurve inCurve = [](float t) { return engine::EvaluateEase(engine::Ease::OutBack, t); };
  /// Seconds the notice stays at full size.
  float waitTime = 1.25f;
  /// Seconds the notice takes to shrink away.
  float outTime = 0.25f;
  /// Easing of the shrink; swells a touch before it goes.
  engine::EaseCurve outCurve = [](float t) { return engine::EvaluateEase(engine::Ease::InBack, t); };

  /// Designer fields: inTime, waitTime, outTime (the parts are found by name, the curves are code).
  static void Describe(engine::FieldList<FlipNotifier>& f);

  /// Finds the parts the designer did not set.
  void Awake() override;
  /// A notice left showing by the layout never greets the first frame.
  void Start() override;

  /// Shows `flips` with the word `exp` (none: no word) in `col` at once, replacing any running notice;
  /// it grows, waits and shrinks away on game time, then clears.
  void Queue(int flips, const std::optional<std::string>& exp, engine::Color col);
  /// Hides the notice and stops its animation.
  void Clear();

  /// The identifier of the running notice's animation.
  engine::TweenId SequenceId() const { return {this, "pivot"}; }
};
