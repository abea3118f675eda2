/*
 * Looks up medal thresholds and grades a flip count against them, using the tracker's running
 * count when none is passed.
 */
#include "scoring/LevelQuest.h"

#include <algorithm>

int LevelQuest::GetFlips(MedalType medal) const {
  switch (medal) {
    case MedalType::Bronze: return flips.x;
    case MedalType::Silver: return flips.y;
    case MedalType::Gold: return flips.z;
    case MedalType::None: return 0;
  }
  return 0;
}

float LevelQuest::Tracker::GetProgress() const {
  // Returning here also keeps the division below away from zero.
  if (quest.goldenFlips() <= 0) return 1.0f;
  return std::clamp(static_cast<float>(flipped) / static_cast<float>(quest.goldenFlips()), 0.0f, 1.0f);
}

MedalType LevelQuest::Tracker::GetMedal(std::optional<int> flips) const {
  int n = flips.value_or(flipped);
  // Gold goes first because a count that reaches it also meets the lower thresholds: with 1, 2, 3,
  // four flips must stop here.
  if (n >= quest.goldenFlips()) return MedalType::Gold;
  if (n >= quest.silverFlips()) return MedalType::Silver;
  if (n >= quest.bronzeFlips()) return MedalType::Bronze;
  return MedalType::None;
}

bool LevelQuest::Tracker::AreConditionsPassing() const {
  MedalType m = GetMedal();
  return m == MedalType::Silver || m == MedalType::Gold;
}
