#include "engine/physics/DrawPoses.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DrawOffsets.h"

namespace engine {

namespace {

// A kinematic body moved this far in one step was placed, not moved (the same rule that gives it no
// push): drawing the way between would show it sweeping across the scene.
bool IsJump(const Vec3& fromP, const Quat& fromQ, const Vec3& toP, const Quat& toQ, float h) {
  const float kMaxSpeed = 50;  // m/s, and rad/s for turns
  if (glm::length(toP - fromP) > kMaxSpeed * h) return true;
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(fromQ, toQ)));
  return 2 * std::acos(cosHalf) > kMaxSpeed * h;
}

}  // namespace

void DrawPoses::BeforeStep(const std::vector<Rigidbody*>& bodies, float h) {
  for (Rigidbody* b : bodies) {
    if (!b->inWorld_ || !b->interpolate_) {
      b->drawKnown_ = false;
      continue;
    }
    const Transform& t = b->transform();
    if (b->kinematic_) {
      const Vec3 p = t.position();
      const Quat q = t.rotation();
      const bool fresh = !b->drawKnown_ || IsJump(b->drawCurrent_.first, b->drawCurrent_.second, p, q, h);
      b->drawPrevious_ = fresh ? std::pair{p, q} : b->drawCurrent_;
      b->drawCurrent_ = {p, q};
      b->drawKnown_ = true;
    } else if (!b->drawKnown_ || t.hasChanged) {
      // Teleported (or new): the step starts from here, and so does the drawing.
      b->drawCurrent_ = {t.position(), t.rotation()};
      b->drawKnown_ = true;
    }
  }
}

void DrawPoses::AfterStep(const std::vector<Rigidbody*>& bodies) {
  for (Rigidbody* b : bodies) {
    if (!b->drawKnown_ || b->kinematic_) continue;
    b->drawPrevious_ = b->drawCurrent_;
    b->drawCurrent_ = {b->transform().position(), b->transform().rotation()};
  }
}

void DrawPoses::Forget(const std::vector<Rigidbody*>& bodies) {
  for (Rigidbody* b : bodies) b->drawKnown_ = false;
}

void DrawPoses::Blend(const std::vector<Rigidbody*>& bodies, float alpha, DrawOffsets& out) {
  out.Clear();
  blended_ = 0;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  for (Rigidbody* b : bodies) {
    if (!b->inWorld_ || !b->interpolate_ || !b->drawKnown_) continue;
    if (b->drawPrevious_ == b->drawCurrent_) continue;
    const Transform& t = b->transform();
    const auto& [p1, q1] = b->drawCurrent_;
    if (t.position() != p1 || t.rotation() != q1) continue;
    const auto& [p0, q0] = b->drawPrevious_;
    out.Add(t, p1, q1, glm::mix(p0, p1, alpha), glm::slerp(q0, q1, alpha));
    ++blended_;
  }
}

}  // namespace engine
