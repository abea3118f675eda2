#pragma once
// Bone names sorted into body-part groups and sides, and the relative masses a ragdoll's limbs get. The
// contact rules of the cheerleader and the swing bar ask for the groups; the doll's mass set-up for the
// masses. The tables are built once, on first use.

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "toolkit/ragdoll/PartName.h"

namespace QuorvinExtra {

class PartNameUtils {
 public:
  /// One group and its bones, in stored order.
  using Group = std::pair<PartType, std::vector<PartName>>;

  /// The groups in lookup order (Body, Head, Legs, Arms); None belongs to none.
  static const std::vector<Group>& typeDict();
  /// Relative mass of every bone (None: 0); the 21 entries sum to 5.18.
  static const std::map<PartName, float>& masses();

  /// True when `set` contains `name`.
  static bool Is(PartName name, std::span<const PartName> set);
  /// The first group (in typeDict order) whose members contain `name`; None when no group does.
  static PartType Type(PartName name);
  /// Left when the bone's name contains "Left", else Right when it contains "Right", else None.
  static PartSide Side(PartName name);
  /// Every bone's relative mass divided by the sum of all of them (weights summing to 1).
  static std::map<PartName, float> GetNormalizedMasses();
  /// Only the bones in `including` (each counted once), each divided by the sum of those bones' masses;
  /// empty when they sum to 0.
  static std::map<PartName, float> GetNormalizedMasses(std::span<const PartName> including);
};

}  // namespace QuorvinExtra
