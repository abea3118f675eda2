#include "engine/math/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

constexpr uint64_t kTwo32 = uint64_t{1} << 32;

std::mt19937& Engine() {
  // Seeded from the system so that two plays differ; tests and replays call Seed.
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

float Random::UnitFromBits(uint32_t bits) {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 rather than 2^24 makes 1 reachable.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::Value() { return UnitFromBits(static_cast<uint32_t>(Engine()())); }

float Random::Range(float min, float max) {
  float t = Value();
  // This form hits both ends exactly at t = 0 and t = 1; the clamp guards the last ulp in between.
  float v = min * (1.0f - t) + max * t;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  int64_t lo = std::min(minInclusive, maxInclusive);
  int64_t hi = std::max(minInclusive, maxInclusive);
  uint64_t span = static_cast<uint64_t>(hi - lo) + 1;  // up to 2^32
  std::mt19937& engine = Engine();
  uint64_t draw = engine();
  if (span < kTwo32) {  // the full int range needs no reduction
    // Our own rejection sampling instead of std::uniform_int_distribution, whose output differs between
    // standard libraries and would break replays recorded on another build.
    uint64_t limit = kTwo32 - kTwo32 % span;
    while (draw >= limit) draw = engine();
    draw %= span;
  }
  return static_cast<int>(lo + static_cast<int64_t>(draw));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 p(Range(-1, 1), Range(-1, 1), Range(-1, 1));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace engine
