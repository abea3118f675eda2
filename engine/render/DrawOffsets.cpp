/*
 * Stores one world-space correction per transform in a vector sorted by address, so adding and
 * finding both use binary search. DrawMatrix climbs from a transform towards the root and applies
 * the first correction it meets. The stored pointers are compared but never dereferenced.
 */
#include "engine/render/DrawOffsets.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// std::less gives a total order even for unrelated pointers, which the built-in < does not
// guarantee.
bool ByTransform(const std::pair<const Transform*, Mat4>& e, const Transform* t) {
  return std::less<const Transform*>()(e.first, t);
}

}  // namespace

void DrawOffsets::Add(const Transform& t, const Vec3& simulatedPosition, const Quat& simulatedRotation,
                      const Vec3& drawnPosition, const Quat& drawnRotation) {
  // drawn = T(drawn) R(drawn) R(simulated)^-1 T(-simulated) * simulated world: scale and children ride along.
  const Mat4 correction = glm::translate(Mat4(1), drawnPosition) *
                          glm::mat4_cast(drawnRotation * glm::inverse(simulatedRotation)) *
                          glm::translate(Mat4(1), -simulatedPosition);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), &t, ByTransform);
  if (it != entries_.end() && it->first == &t) {
    it->second = correction;
  } else {
    entries_.insert(it, {&t, correction});
  }
}

const Mat4* DrawOffsets::Find(const Transform& t) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), &t, ByTransform);
  // The result points into the vector, so a later Add or Clear may invalidate it.
  return it != entries_.end() && it->first == &t ? &it->second : nullptr;
}

Mat4 DrawOffsets::DrawMatrix(const Transform& t) const {
  if (entries_.empty()) return t.localToWorldMatrix();
  for (const Transform* a = &t; a; a = a->parent()) {
    // Corrections do not stack: the nearest one replaces those above it, so a child's entry must
    // carry its full move.
    if (const Mat4* c = Find(*a)) return *c * t.localToWorldMatrix();
  }
  return t.localToWorldMatrix();
}

}  // namespace engine
