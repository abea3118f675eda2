#pragma once
// Keeps the demo alive: the cheerleader bounces on the first trampoline waving her pom-poms, the pad
// gives under her, and the fireworks move to a new spot for every burst.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DemoAnimator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cheerleader;
  engine::Ref<engine::GameObject> leftArm;
  engine::Ref<engine::GameObject> rightArm;
  engine::Ref<engine::GameObject> pad;
  /// Height of the pad's top, where her feet touch (metres).
  float padTop = 0.7f;
  /// Highest point of her bounce above the pad (metres) and the time of one bounce (seconds).
  float bounceHeight = 2.6f;
  float bouncePeriod = 1.1f;

  void Update() override;
};
