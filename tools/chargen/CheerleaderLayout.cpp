/*
 * Stores the skeleton in body-frame world positions, which are easy to read and edit, and derives
 * the parent-relative values the object tree and clips need. Two static tables hold the limbs and
 * the locators, and the lookups walk the limb table through its parent indices. The hip alone has
 * a turned rest frame, so the conversions matter mainly for its direct children. Paths, rest
 * transforms and masses are worked out again on each call.
 */
#include "tools/chargen/CheerleaderLayout.h"

#include <array>

#include "engine/assets/EnumNames.h"
#include "engine/math/MathUtil.h"
#include "toolkit/ragdoll/PartNameUtils.h"

namespace chargen {
namespace {

using P = QuorvinExtra::PartName;
using engine::Vec3;

constexpr Vec3 kX{1, 0, 0};
constexpr Vec3 kY{0, 1, 0};
constexpr Vec3 kZ{0, 0, 1};

// Sizes follow the stack: slots are 1.9 apart and she stands on the shoulders of the one below, so the
// shoulder tops sit at 1.9, the hip at about 1.15 and the head's top at 2.3. Capsule sizes are (radius,
// height with caps, direction). Knees and elbows bend one way (knee: positive twist sends the shin back;
// elbow: negative twist brings the forearm forward); the hip-leg joints allow a 125 degree tuck, the curl
// asks for 115. The arms twist about the body's forward axis, so raising them sideways over the head is
// the joint's twist and never crosses the swing cone's singular half turn.
LimbLayout Limb(P part, int parent, Vec3 rest, LimbShape shape, Vec3 center, Vec3 size, Vec3 axis, float low,
                float high, float swingY, float swingZ) {
  return LimbLayout{part, parent, rest, shape, center, size, axis, kY, low, high, swingY, swingZ};
}

const std::array<LimbLayout, 20>& Table() {
  // The second column is a row index, not a bone, so inserting or moving a row means renumbering
  // the parents after it. Row 3 is Spine2, for example, and carries the neck and both shoulders.
  // Left and right rows mirror each other: the sideways offset changes sign, and where the twist
  // is about z the limits swap too, -170 to 20 for the left arm and -20 to 170 for the right.
  static const std::array<LimbLayout, 20> kTable = {
      Limb(P::Hip, -1, {0, 1.15f, 0}, LimbShape::Capsule, {0, 0, 0}, {0.13f, 0.38f, 2}, kX, 0, 0, 0, 0),
      Limb(P::Spine, 0, {0, 1.24f, 0}, LimbShape::Capsule, {0, 0.08f, 0}, {0.12f, 0.28f, 1}, kX, -25, 40, 25, 20),
      Limb(P::Spine1, 1, {0, 1.40f, 0}, LimbShape::Capsule, {0, 0.08f, 0}, {0.12f, 0.28f, 1}, kX, -25, 40, 25, 20),
      Limb(P::Spine2, 2, {0, 1.56f, 0}, LimbShape::Capsule, {0, 0.15f, 0}, {0.14f, 0.36f, 1}, kX, -20, 35, 20, 15),
      Limb(P::Neck, 3, {0, 1.88f, 0}, LimbShape::Capsule, {0, 0.05f, 0}, {0.05f, 0.14f, 1}, kX, -30, 40, 35, 25),
      Limb(P::Head, 4, {0, 1.98f, 0}, LimbShape::Sphere, {0, 0.16f, 0}, {0.16f, 0, 0}, kX, -35, 45, 45, 25),
      Limb(P::LeftUpLeg, 0, {-0.11f, 1.10f, 0}, LimbShape::Capsule, {0, -0.255f, 0}, {0.085f, 0.52f, 1}, kX, -125, 30,
           25, 40),
      Limb(P::LeftLeg, 6, {-0.11f, 0.59f, 0}, LimbShape::Capsule, {0, -0.25f, 0}, {0.065f, 0.50f, 1}, kX, -2, 150, 4,
           4),
      Limb(P::LeftFoot, 7, {-0.11f, 0.09f, 0}, LimbShape::Box, {0, -0.045f, 0.06f}, {0.11f, 0.09f, 0.26f}, kX, -35, 45,
           10, 15),
      Limb(P::RightUpLeg, 0, {0.11f, 1.10f, 0}, LimbShape::Capsule, {0, -0.255f, 0}, {0.085f, 0.52f, 1}, kX, -125, 30,
           25, 40),
      Limb(P::RightLeg, 9, {0.11f, 0.59f, 0}, LimbShape::Capsule, {0, -0.25f, 0}, {0.065f, 0.50f, 1}, kX, -2, 150, 4,
           4),
      Limb(P::RightFoot, 10, {0.11f, 0.09f, 0}, LimbShape::Box, {0, -0.045f, 0.06f}, {0.11f, 0.09f, 0.26f}, kX, -35, 45,
           10, 15),
      Limb(P::LeftShoulder, 3, {-0.06f, 1.84f, 0}, LimbShape::Capsule, {-0.07f, 0, 0}, {0.06f, 0.20f, 0}, kZ, -30, 10,
           20, 10),
      Limb(P::LeftArm, 12, {-0.20f, 1.84f, 0}, LimbShape::Capsule, {0, -0.15f, 0}, {0.055f, 0.32f, 1}, kZ, -170, 20, 60,
           110),
      Limb(P::LeftForeArm, 13, {-0.20f, 1.53f, 0}, LimbShape::Capsule, {0, -0.13f, 0}, {0.045f, 0.28f, 1}, kX, -150, 2,
           40, 4),
      Limb(P::LeftHand, 14, {-0.20f, 1.27f, 0}, LimbShape::Box, {0, -0.06f, 0}, {0.06f, 0.12f, 0.09f}, kX, -60, 60, 20,
           30),
      Limb(P::RightShoulder, 3, {0.06f, 1.84f, 0}, LimbShape::Capsule, {0.07f, 0, 0}, {0.06f, 0.20f, 0}, kZ, -10, 30,
           20, 10),
      Limb(P::RightArm, 16, {0.20f, 1.84f, 0}, LimbShape::Capsule, {0, -0.15f, 0}, {0.055f, 0.32f, 1}, kZ, -20, 170, 60,
           110),
      Limb(P::RightForeArm, 17, {0.20f, 1.53f, 0}, LimbShape::Capsule, {0, -0.13f, 0}, {0.045f, 0.28f, 1}, kX, -150, 2,
           40, 4),
      Limb(P::RightHand, 18, {0.20f, 1.27f, 0}, LimbShape::Box, {0, -0.06f, 0}, {0.06f, 0.12f, 0.09f}, kX, -60, 60, 20,
           30),
  };
  return kTable;
}

const std::array<LocatorLayout, 4>& LocatorTable() {
  // Positions are in the body frame, not relative to the bone. The head sphere tops out at 1.98 +
  // 0.16 + 0.16 = 2.30, so the hat's place at 2.52 floats 0.22 above it.
  static const std::array<LocatorLayout, 4> kLocators = {
      LocatorLayout{"MedalLocator", P::Spine2, {0, 1.70f, 0.15f}},
      LocatorLayout{"HatLocator", P::Head, {0, 2.52f, 0}},
      LocatorLayout{"ChestFrontLocator", P::Spine2, {0, 1.70f, 0.45f}},
      LocatorLayout{"HipForwardLocator", P::Hip, {0, 1.15f, 0.15f}},
  };
  return kLocators;
}

}  // namespace

std::span<const LimbLayout> CheerleaderLayout::Limbs() { return Table(); }

std::span<const LocatorLayout> CheerleaderLayout::Locators() { return LocatorTable(); }

const LimbLayout* CheerleaderLayout::Find(QuorvinExtra::PartName part) {
  for (const LimbLayout& l : Table()) {
    if (l.part == part) return &l;
  }
  // Parts without a row end here, and the callers below turn this null into an empty path, a zero
  // position or an identity rotation.
  return nullptr;
}

std::string CheerleaderLayout::PathOf(QuorvinExtra::PartName part) {
  std::string path;
  // Climbs from the limb to the hip, putting each parent's name in front: "Neck", then
  // "Spine2/Neck", and so on until the path starts with "Hip".
  for (const LimbLayout* l = Find(part); l; l = l->parent < 0 ? nullptr : &Table()[static_cast<size_t>(l->parent)]) {
    const std::string name(engine::EnumToName(l->part));
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

engine::Quat CheerleaderLayout::RestWorldRotation(QuorvinExtra::PartName part) {
  return part == P::Hip ? engine::math::FromEuler(kHipRestEuler) : engine::Quat(1, 0, 0, 0);
}

engine::Vec3 CheerleaderLayout::RestLocalPosition(QuorvinExtra::PartName part) {
  const LimbLayout* l = Find(part);
  if (!l) return Vec3(0);
  if (l->parent < 0) return l->restPosition;
  const LimbLayout& parent = Table()[static_cast<size_t>(l->parent)];
  // Undoing the parent's rest turn brings the offset into the parent's frame. The left thigh lies
  // (-0.11, -0.05, 0) from the hip in the body frame, which becomes (0, -0.05, 0.11) in the hip's
  // frame, as the hip's local z points along -x.
  return glm::inverse(RestWorldRotation(parent.part)) * (l->restPosition - parent.restPosition);
}

engine::Quat CheerleaderLayout::RestLocalRotation(QuorvinExtra::PartName part) {
  const LimbLayout* l = Find(part);
  if (!l) return engine::Quat(1, 0, 0, 0);
  if (l->parent < 0) return RestWorldRotation(part);
  const LimbLayout& parent = Table()[static_cast<size_t>(l->parent)];
  // For the spine and both thighs this is the inverse of the hip's turn, which sets them upright
  // again. Limbs further down have an upright parent and get the identity.
  return glm::normalize(glm::inverse(RestWorldRotation(parent.part)) * RestWorldRotation(part));
}

float CheerleaderLayout::MassOf(QuorvinExtra::PartName part) {
  const auto& masses = QuorvinExtra::PartNameUtils::masses();
  float sum = 0;
  // The sum covers the whole mass map, so the limbs add up to kTotalMass only if the map holds the
  // same parts as the table. A part with 1 of a sum of 10 would weigh 2 kg.
  for (const auto& [name, m] : masses) sum += m;
  const auto it = masses.find(part);
  // A part missing from the map, or a sum that is not positive, gives 0 rather than a division by
  // zero.
  return it == masses.end() || sum <= 0 ? 0.0f : kTotalMass * it->second / sum;
}

}  // namespace chargen
