#include "objects/Trampoline.h"

#include "cheer/CheerBodypart.h"
#include "cheer/Cheerleader.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "toolkit/ragdoll/PartName.h"

namespace {

constexpr float kHeadFirstUpSpeed = 15.0f;  // m/s added to every limb
const engine::Vec3 kScalePunch{0.2f, 0.2f, 0.2f};
constexpr float kScalePunchSeconds = 0.3f;
const engine::Vec3 kPositionPunch{0.0f, 0.35f, 0.0f};
constexpr float kPositionPunchSeconds = 0.7f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;

}  // namespace

bool Trampoline::SkipCollisionFrom(const CheerBodypart& part) const {
  return part.type() == QuorvinExtra::PartType::Arms;
}

bool Trampoline::AllowJumpInFrom(const CheerBodypart& part) const {
  return part.type() != QuorvinExtra::PartType::Head;
}

void Trampoline::ThrowAway(Cheerleader& cheer) {
  cheer.OnThrownAway(*this);
  BounceAnim();
}

void Trampoline::OnBadJumpIn(Cheerleader& cheer) {
  // Keep her mean forward speed so she tumbles on along the track instead of stopping dead on the pad.
  float zSum = 0;
  int bodies = 0;
  for (const auto& part : cheer.bodyparts()) {
    if (part && part->rb) {
      zSum += part->rb->velocity().z;
      ++bodies;
    }
  }
  const float z = bodies > 0 ? zSum / static_cast<float>(bodies) : 0.0f;
  for (const auto& part : cheer.bodyparts()) {
    if (!part || !part->rb) continue;
    // Only y and z are scrambled: sideways jitter would throw her off the track.
    const engine::Vec3 r = engine::Random::InsideUnitSphere();
    part->rb->AddForce(engine::Vec3(0, kHeadFirstUpSpeed, z) + engine::Vec3(0, r.y, r.z),
                       engine::ForceMode::VelocityChange);
  }
  BounceAnim();
}

void Trampoline::BounceAnim() {
  engine::GameObject* m = model.Get();
  if (!m) return;
  // Not completed: a bounce during a bounce restarts from the current wobble instead of snapping back.
  engine::Tweens::KillTarget(m->transform(), false);
  engine::Tweens::PunchScale(m->transform(), kScalePunch, kScalePunchSeconds, kPunchVibrato, kPunchElasticity);
  engine::Tweens::PunchPosition(m->transform(), kPositionPunch, kPositionPunchSeconds, kPunchVibrato, kPunchElasticity);
}
