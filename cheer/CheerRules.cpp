#include "cheer/CheerRules.h"

#include <algorithm>
#include <cmath>

#include "cheer/CheerRigConfig.h"

float CheerRules::FlipJumpHeight(int levelIndex, float flips, int flipJumped, const CheerRigConfig& config) {
  if (levelIndex == 0) return 5;
  float h = config.flipJumpBase + config.flipFlipAdd * std::trunc(flips);
  if (flipJumped == 2) h *= 1.3f;
  if (flipJumped > 2) h *= 1.4f;
  return h;
}

float CheerRules::FlipTurn(float lastZ, float z) {
  // A frame turns the hip far less than half a turn, so the shorter way round is the way it went.
  float delta = std::fmod(z - lastZ, 360.0f);
  if (delta >= 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return std::max(0.0f, -delta) / 360.0f;
}

bool CheerRules::AcceptsLanding(int levelIndex, bool bonus, float angle, float curlRatio,
                                QuorvinExtra::PartType group) {
  if (bonus) return true;
  const float upper = levelIndex >= 3 ? 40.0f : 55.0f;
  const float lower = levelIndex >= 3 ? -35.0f : -45.0f;
  if (angle > upper) return false;
  if (angle + curlRatio * 15 < lower) return false;
  return levelIndex == 0 || group == QuorvinExtra::PartType::Legs;
}
