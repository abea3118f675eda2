#include "game/StringResources.h"

#include "engine/math/Random.h"

std::optional<std::string> StringResources::GetSpecialExpresions(const std::optional<FallFacts>& facts,
                                                                 int swingGuideEasyLevel) {
  if (!facts) return std::nullopt;
  // The random draw only happens past the early levels, so early falls never move the seeded sequence.
  auto sometimes = [](bool always, float chance) { return always || engine::Random::Value() <= chance; };
  if (facts->headOnTrampoline && sometimes(facts->levelIndex <= 10, 0.15f)) return std::string(kHeadHint);
  if (facts->crashed && sometimes(facts->levelIndex < 4, 0.1f)) return std::string(kFeetHint);
  if (facts->missedSwingBar && sometimes(facts->levelIndex <= swingGuideEasyLevel, 0.1f)) {
    return std::string(kSwingHint);
  }
  return std::nullopt;
}
