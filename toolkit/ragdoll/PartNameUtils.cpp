/*
 * Answers which group and side a bone belongs to and how much of a ragdoll's mass it should carry.
 * Groups and masses come from fixed tables, while the side is read from the bone's stored name.
 * Callers pass the bones they have, and the weights are scaled to that selection.
 */
#include "toolkit/ragdoll/PartNameUtils.h"

#include <algorithm>
#include <string_view>

namespace QuorvinExtra {

const std::vector<PartNameUtils::Group>& PartNameUtils::typeDict() {
  using P = PartName;
  // Legs list the lower leg before the thigh; the order only matters for readers of the table, lookups
  // go by group.
  static const std::vector<Group> kGroups = {
      {PartType::Body, {P::Hip, P::Spine, P::Spine1, P::Spine2}},
      {PartType::Head, {P::Neck, P::Head}},
      {PartType::Legs, {P::LeftLeg, P::LeftUpLeg, P::LeftFoot, P::RightLeg, P::RightUpLeg, P::RightFoot}},
      {PartType::Arms,
       {P::LeftShoulder, P::LeftArm, P::LeftForeArm, P::LeftHand, P::RightShoulder, P::RightArm, P::RightForeArm,
        P::RightHand}},
  };
  return kGroups;
}

const std::map<PartName, float>& PartNameUtils::masses() {
  using P = PartName;
  // Only the ratios matter, since the values are divided by their sum before use. A bone without
  // an entry would get no weight, and the doll would leave its body's mass alone.
  static const std::map<PartName, float> kMasses = {
      {P::None, 0.0f},       {P::Hip, 1.0f},           {P::Spine, 0.5f},          {P::Spine1, 0.5f},
      {P::Spine2, 0.5f},     {P::Neck, 0.2f},          {P::Head, 0.25f},          {P::LeftUpLeg, 0.5f},
      {P::RightUpLeg, 0.5f}, {P::LeftLeg, 0.25f},      {P::RightLeg, 0.25f},      {P::LeftFoot, 0.07f},
      {P::RightFoot, 0.07f}, {P::LeftShoulder, 0.1f},  {P::RightShoulder, 0.1f},  {P::LeftArm, 0.1f},
      {P::RightArm, 0.1f},   {P::LeftForeArm, 0.075f}, {P::RightForeArm, 0.075f}, {P::LeftHand, 0.02f},
      {P::RightHand, 0.02f},
  };
  return kMasses;
}

bool PartNameUtils::Is(PartName name, std::span<const PartName> set) {
  return std::find(set.begin(), set.end(), name) != set.end();
}

PartType PartNameUtils::Type(PartName name) {
  for (const auto& [type, members] : typeDict()) {
    if (Is(name, members)) return type;
  }
  return PartType::None;
}

PartSide PartNameUtils::Side(PartName name) {
  // Depends on the enum's text, so LeftUpLeg gives Left and Spine gives None; a new sided bone
  // needs the side in its name.
  const std::string_view text = engine::EnumToName(name);
  if (text.find("Left") != std::string_view::npos) return PartSide::Left;
  if (text.find("Right") != std::string_view::npos) return PartSide::Right;
  return PartSide::None;
}

std::map<PartName, float> PartNameUtils::GetNormalizedMasses() {
  std::vector<PartName> all;
  for (const auto& entry : masses()) all.push_back(entry.first);
  return GetNormalizedMasses(all);
}

// Walks the mass table and not the argument, which is why a repeated name counts once. Hip and
// Head sum to 1.25 and get 0.8 and 0.2. None stays in the result with weight 0 when listed beside
// bones that have mass.
std::map<PartName, float> PartNameUtils::GetNormalizedMasses(std::span<const PartName> including) {
  std::map<PartName, float> out;
  double sum = 0;
  for (const auto& [name, mass] : masses()) {
    if (!Is(name, including)) continue;
    out[name] = mass;
    sum += mass;
  }
  if (sum <= 0) return {};  // only massless names: no weights to hand out
  for (auto& entry : out) entry.second = static_cast<float>(entry.second / sum);
  return out;
}

}  // namespace QuorvinExtra
