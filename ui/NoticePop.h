#pragma once
// The pop both HUD notices play: the notice, shown at scale 0, grows in, holds and shrinks away. Popping
// again with the same id replaces the running pop at once, from scale 0.

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/ui/TextSetter.h"

namespace notice_pop {

/// How long each phase of a pop lasts (seconds) and how it eases.
struct Timing {
  float inTime;
  const engine::EaseCurve& inCurve;
  float waitTime;
  float outTime;
  const engine::EaseCurve& outCurve;
};

/// Sets a notice's title to `words` (none: no words) in `color`; nothing without a title.
void SetTitle(QuorvinExtra::TextSetter* title, const std::optional<std::string>& words, engine::Color color);
/// Stops the pop `id`, then (with a notice) activates `notice` at scale 0 and pops it on `owner`'s behalf;
/// `done` runs when it has shrunk away.
void Play(engine::GameObject& owner, engine::TweenId id, engine::RectTransform* notice, const Timing& timing,
          engine::TweenCallback done);

}  // namespace notice_pop
