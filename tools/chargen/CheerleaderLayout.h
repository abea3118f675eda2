#pragma once
// The cheerleader's skeleton as a table: where each limb sits when she stands, its collider and the limits
// of the joint to its parent limb. Everything else (the live tree, the template, the clips) is read from
// here, so a size change is one edit.
//
// Body frame: +x her right, +y up, +z the way she faces; the root stands on the ground at the origin.
// Every limb's frame is upright in this body frame except the Hip's, which is turned a quarter turn the
// other way about y (its local z along -x): the rig reads a forward flip from the hip's Euler z and
// spins her through the hip joint's third axis, so both must lie along the body's side axis.

#include <span>
#include <string>

#include "engine/math/Types.h"
#include "toolkit/ragdoll/PartName.h"

namespace chargen {

/// The collider shape of one limb.
enum class LimbShape { Capsule, Sphere, Box };

/// One limb: bone, parent, rest pose, collider and joint limits.
struct LimbLayout {
  /// The bone this limb is (also the object's name).
  QuorvinExtra::PartName part = QuorvinExtra::PartName::None;
  /// Index of the parent limb in the table; -1 for the hip (its parent is the root).
  int parent = -1;
  /// World position at rest, body frame, metres (root at the origin).
  engine::Vec3 restPosition{0};
  /// Collider shape, centre (limb-local), size (box: full edges; capsule: radius, height, direction; sphere:
  /// radius in x).
  LimbShape shape = LimbShape::Capsule;
  engine::Vec3 colliderCenter{0};
  engine::Vec3 colliderSize{0};
  /// Joint primary and secondary axes, limb-local.
  engine::Vec3 axis{1, 0, 0};
  engine::Vec3 secondaryAxis{0, 1, 0};
  /// Twist limits about the primary axis, degrees (low <= 0 <= high).
  float lowTwist = 0;
  float highTwist = 0;
  /// Swing limits about the joint's y and z axes, degrees.
  float swingY = 0;
  float swingZ = 0;
};

/// A plain child object that marks a place on her.
struct LocatorLayout {
  /// Object name.
  std::string name;
  /// The limb it is parented to.
  QuorvinExtra::PartName bone = QuorvinExtra::PartName::None;
  /// World position at rest, body frame, metres.
  engine::Vec3 restPosition{0};
};

class CheerleaderLayout {
 public:
  /// Total mass of the doll, kilograms, shared out by the bones' relative masses.
  static constexpr float kTotalMass = 20.0f;
  /// Physics layer of every limb ("cheer").
  static constexpr int kLimbLayer = 8;
  /// World rotation of the Hip at rest, Euler degrees.
  static constexpr engine::Vec3 kHipRestEuler{0, 270, 0};

  /// The twenty limbs, each after its parent (the hip first).
  static std::span<const LimbLayout> Limbs();
  /// The locators.
  static std::span<const LocatorLayout> Locators();
  /// The table row of `part`, or null.
  static const LimbLayout* Find(QuorvinExtra::PartName part);
  /// The object path of `part` below the root ("Hip/Spine/..."); "" for None.
  static std::string PathOf(QuorvinExtra::PartName part);
  /// World rotation of a limb at rest (the Hip's turn, identity for the others).
  static engine::Quat RestWorldRotation(QuorvinExtra::PartName part);
  /// Local position and rotation of a limb at rest, relative to its parent (the root for the hip).
  static engine::Vec3 RestLocalPosition(QuorvinExtra::PartName part);
  static engine::Quat RestLocalRotation(QuorvinExtra::PartName part);
  /// The limb's mass in kilograms.
  static float MassOf(QuorvinExtra::PartName part);
};

}  // namespace chargen
