#pragma once
// A level's medal thresholds in flips (bronze, silver, gold), and the tracker that grades medals.

#include <array>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/assets/FieldList.h"
#include "scoring/MedalType.h"
#include "scoring/Quest.h"

class LevelQuest : public Quest {
 public:
  /// x = bronze, y = silver, z = gold threshold, in flips. Designers keep bronze <= silver <= gold.
  glm::ivec3 flips{1, 2, 3};

  int bronzeFlips() const { return flips.x; }
  int silverFlips() const { return flips.y; }
  int goldenFlips() const { return flips.z; }
  /// A new array [bronze, silver, gold].
  std::array<int, 3> flipsArray() const { return {flips.x, flips.y, flips.z}; }
  /// The threshold of a medal (None: 0).
  int GetFlips(MedalType medal) const;

  class Tracker;

  static void Describe(engine::FieldList<LevelQuest>& f) { f.Add("flips", &LevelQuest::flips); }
};

/// Counts the flips of the current cheerleader and grades medals against the thresholds.
class LevelQuest::Tracker : public Quest::Tracker<LevelQuest> {
 public:
  explicit Tracker(const LevelQuest& q) : Quest::Tracker<LevelQuest>(q) {}
  /// Flips counted for the current cheerleader.
  int flipped = 0;

  void Reset() override { flipped = 0; }
  void TrackFlip(int i) { flipped += i; }
  /// flipped / gold threshold clamped to [0, 1]; 1 when the gold threshold is 0 or less.
  float GetProgress() const override;
  /// The best medal whose threshold `flips` (default: flipped) meets, tested from gold down.
  MedalType GetMedal(std::optional<int> flips = std::nullopt) const;
  /// A level quest never fails.
  bool AreConditionsFailing() const override { return false; }
  /// True at silver or gold.
  bool AreConditionsPassing() const override;
};
