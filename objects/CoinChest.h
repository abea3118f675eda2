#pragma once
// A chest of coins. Touching it pays the bonus-chest amount once per cheerleader. The target chest of a
// bonus level opens (its effect plays and it vanishes) when eaten and stays gone for the rest of the level;
// any other chest pays but stays where it is.

#include "engine/assets/FieldList.h"
#include "objects/EdibleObject.h"

class CoinChest : public EdibleObject {
 public:
  /// The chest a bonus level pays when a cheerleader is stacked; it vanishes when eaten.
  bool isTargetChest = true;

  static void Describe(engine::FieldList<CoinChest>& f) { f.Add("isTargetChest", &CoinChest::isTargetChest); }

 protected:
  /// A target chest shows itself again.
  void OnRespawnBehavior() override;
  /// A target chest plays its opening effect and hides.
  void OnEatenBehavior() override;
};
