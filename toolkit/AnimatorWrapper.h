#pragma once
// A thin front for a character's animator: plays states by name and tweens float parameters, with the
// name hashes computed once.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}

namespace QuorvinExtra {

class AnimatorWrapper : public engine::Component {
 public:
  /// The animator driven (the one on this object when not set).
  engine::Ref<engine::Animator> animator;

  /// Switches the animator at once to `state`; nothing without an animator.
  void Play(std::string_view state);
  /// A tween (id: the animator) that drives the float parameter `name` from `from` (its current value when
  /// none) to `to` over `duration` seconds; none without an animator.
  std::optional<engine::Tween> DoFloat(std::string_view name, std::optional<float> from, float to, float duration);
  /// Sets a float parameter.
  void SetFloat(std::string_view fl, float val);
  /// The animator's hash of `s`, computed once.
  int GetHash(std::string_view s);

  void Awake() override;

  static void Describe(engine::FieldList<AnimatorWrapper>& f);

 private:
  std::unordered_map<std::string, int> animHashDict_;
};

}  // namespace QuorvinExtra
