#pragma once
// One named state of an Animator, as designers write it on the component:
//   {"name": "run", "clip": "cheer-run", "speed": 1.25, "speedParameter": "", "loop": null}
//   {"name": "win-a", "clip": "cheer-win-a", "timeParameter": "win-a"}

#include <optional>
#include <string>

#include "engine/assets/FieldList.h"

namespace engine {

/// A state: a clip played at a speed.
struct AnimatorState {
  /// The state's name, as Play and CrossFade ask for it.
  std::string name;
  /// Name of the clip (assets/clips/<clip>.json); a state without a clip poses nothing.
  std::string clip;
  /// Playback speed, 1 = the clip's own pace; negative plays backwards.
  float speed = 1;
  /// Float parameter that multiplies the speed ("" for none).
  std::string speedParameter;
  /// Overrides the clip's loop flag when set.
  std::optional<bool> loop;
  /// Float parameter that sets the normalised time directly (0..1 of the clip, more for loops) instead of
  /// the state advancing with time ("" for none); speed and speedParameter then do nothing.
  std::string timeParameter{};

  /// Designer fields.
  static void Describe(FieldList<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name)
        .Add("clip", &AnimatorState::clip)
        .Add("speed", &AnimatorState::speed)
        .Add("speedParameter", &AnimatorState::speedParameter)
        .Add("loop", &AnimatorState::loop)
        .Add("timeParameter", &AnimatorState::timeParameter);
  }
};

}  // namespace engine
