#pragma once
// Plain settings of a ConfigurableJoint: how each axis may move, how the drives pull, and the limits.

#include <limits>

#include "engine/assets/EnumNames.h"

namespace engine {

template <class T>
class FieldList;

/// Freedom of one joint axis.
enum class ConfigurableJointMotion {
  Locked,   // no motion along (about) the axis
  Limited,  // motion within the axis's limit
  Free,     // unconstrained
};

/// Which angular drives a ConfigurableJoint uses.
enum class RotationDriveMode {
  XYAndZ,  // angularXDrive about the primary axis, angularYZDrive about the other two
  Slerp,   // slerpDrive about every axis
};

/// An implicit spring-damper that pulls a joint towards its target rotation and target angular velocity.
struct JointDrive {
  /// Spring in newton-metres per radian (0: no pull towards the target rotation).
  float positionSpring = 0;
  /// Damper in newton-metre-seconds per radian (0: no pull towards the target angular velocity).
  float positionDamper = 0;
  /// Largest torque the drive may apply, newton-metres.
  float maximumForce = std::numeric_limits<float>::max();

  /// Data keys: positionSpring, positionDamper, maximumForce.
  static void Describe(FieldList<JointDrive>& f);
};

/// One joint limit: degrees for angular limits, metres for the linear one.
struct SoftJointLimit {
  /// The limit value (degrees or metres).
  float limit = 0;

  /// Data key: limit.
  static void Describe(FieldList<SoftJointLimit>& f);
};

}  // namespace engine

BW_ENUM_NAMES(engine::ConfigurableJointMotion, {engine::ConfigurableJointMotion::Locked, "Locked"},
              {engine::ConfigurableJointMotion::Limited, "Limited"}, {engine::ConfigurableJointMotion::Free, "Free"});
BW_ENUM_NAMES(engine::RotationDriveMode, {engine::RotationDriveMode::XYAndZ, "XYAndZ"},
              {engine::RotationDriveMode::Slerp, "Slerp"});
