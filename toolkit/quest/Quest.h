#pragma once
// One quest of the toolkit's quest system: a blueprint, which of its steps, and the progress so far.

#include <string>

#include "toolkit/quest/QuestBlueprint.h"

namespace QuorvinExtra {

class Quest {
 public:
  std::string blueprintID;
  int paramIndex = 0;
  /// Progress so far.
  float acquired = 0;
  /// The blueprint it was found in (null when unknown).
  const QuestBlueprint* connectedBlueprint = nullptr;

  /// The blueprint's step at paramIndex clamped into its list; null without a blueprint or steps.
  const QuestParams* Params() const;
  /// The step's requirement and reward (0 without a blueprint).
  float Requirement() const;
  float Reward() const;
  /// The blueprint's texts with "<req>" and "<rew>" replaced by the step's values.
  std::string Title() const;
  std::string Description() const;

 private:
  std::string Fill(const std::string& text) const;
};

}  // namespace QuorvinExtra
