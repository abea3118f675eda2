#include "app/demo/DemoAnimator.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"

using namespace engine;

void DemoAnimator::Update() {
  float t = Time::time();
  // Phase shifted so the 60th frame (one second in) catches her high above the pad.
  float phase = math::Repeat((t + 0.45f) / bouncePeriod, 1.0f);
  float lift = std::sin(math::kPi * phase);
  // Legs are 0.62 m below the hips; feet land on the pad.
  const float hipsAboveFeet = 0.68f;
  if (GameObject* c = cheerleader.Get()) {
    Vec3 p = c->transform().position();
    c->transform().SetPosition({p.x, padTop + hipsAboveFeet + bounceHeight * lift, p.z});
    c->transform().SetRotation(math::FromEuler(-12.0f * lift, 25.0f, 0.0f));
  }
  float wave = std::sin(t * 7.0f);
  if (GameObject* a = leftArm.Get()) a->transform().SetLocalRotation(math::FromEuler(0, 0, 28.0f + 14.0f * wave));
  if (GameObject* a = rightArm.Get()) a->transform().SetLocalRotation(math::FromEuler(0, 0, -28.0f + 14.0f * wave));
  if (GameObject* p = pad.Get()) {
    // The pad dips only while she is low enough to touch it.
    float press = lift < 0.15f ? (0.15f - lift) / 0.15f : 0.0f;
    p->transform().SetLocalScale({1.0f, 1.0f - 0.6f * press, 1.0f});
  }
}
