#pragma once
// The humanoid bones a ragdoll limb can stand for, the body-part groups and the sides. Stored data names
// them by these texts, and limb matching compares object names against the bone names in this order.

#include "engine/assets/EnumNames.h"

namespace QuorvinExtra {

/// A humanoid bone; the numbers are stored in data, keep them.
enum class PartName {
  None = 0,
  Hip = 1,
  Spine = 2,
  Spine1 = 3,
  Spine2 = 4,
  Neck = 5,
  Head = 6,
  LeftUpLeg = 7,
  LeftLeg = 8,
  LeftFoot = 9,
  RightUpLeg = 10,
  RightLeg = 11,
  RightFoot = 12,
  LeftShoulder = 13,
  LeftArm = 14,
  LeftForeArm = 15,
  LeftHand = 16,
  RightShoulder = 17,
  RightArm = 18,
  RightForeArm = 19,
  RightHand = 20,
};

/// The body-part group of a bone.
enum class PartType { None = 0, Body = 1, Head = 2, Legs = 3, Arms = 4 };

/// The side of the body a bone is on.
enum class PartSide { None = 0, Left = 1, Right = 2 };

}  // namespace QuorvinExtra

BW_ENUM_NAMES(QuorvinExtra::PartName, {QuorvinExtra::PartName::None, "None"}, {QuorvinExtra::PartName::Hip, "Hip"},
              {QuorvinExtra::PartName::Spine, "Spine"}, {QuorvinExtra::PartName::Spine1, "Spine1"},
              {QuorvinExtra::PartName::Spine2, "Spine2"}, {QuorvinExtra::PartName::Neck, "Neck"},
              {QuorvinExtra::PartName::Head, "Head"}, {QuorvinExtra::PartName::LeftUpLeg, "LeftUpLeg"},
              {QuorvinExtra::PartName::LeftLeg, "LeftLeg"}, {QuorvinExtra::PartName::LeftFoot, "LeftFoot"},
              {QuorvinExtra::PartName::RightUpLeg, "RightUpLeg"}, {QuorvinExtra::PartName::RightLeg, "RightLeg"},
              {QuorvinExtra::PartName::RightFoot, "RightFoot"}, {QuorvinExtra::PartName::LeftShoulder, "LeftShoulder"},
              {QuorvinExtra::PartName::LeftArm, "LeftArm"}, {QuorvinExtra::PartName::LeftForeArm, "LeftForeArm"},
              {QuorvinExtra::PartName::LeftHand, "LeftHand"}, {QuorvinExtra::PartName::RightShoulder, "RightShoulder"},
              {QuorvinExtra::PartName::RightArm, "RightArm"}, {QuorvinExtra::PartName::RightForeArm, "RightForeArm"},
              {QuorvinExtra::PartName::RightHand, "RightHand"});
BW_ENUM_NAMES(QuorvinExtra::PartType, {QuorvinExtra::PartType::None, "None"}, {QuorvinExtra::PartType::Body, "Body"},
              {QuorvinExtra::PartType::Head, "Head"}, {QuorvinExtra::PartType::Legs, "Legs"},
              {QuorvinExtra::PartType::Arms, "Arms"});
BW_ENUM_NAMES(QuorvinExtra::PartSide, {QuorvinExtra::PartSide::None, "None"}, {QuorvinExtra::PartSide::Left, "Left"},
              {QuorvinExtra::PartSide::Right, "Right"});
