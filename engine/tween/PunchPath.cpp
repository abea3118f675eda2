#include "engine/tween/PunchPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The end point of swing i out of n (the last swing ends on the start).
Vec3 SwingEnd(const Vec3& punch, float length, float elasticity, int i, int n) {
  if (i >= n - 1) return Vec3(0);
  if (i == 0) return punch;
  float strength = length * (1.0f - static_cast<float>(i) / static_cast<float>(n));
  float limit = (i % 2 != 0) ? strength * elasticity : strength;
  Vec3 v = length > limit ? punch * (limit / length) : punch;
  return (i % 2 != 0) ? -v : v;
}

// Fraction of the duration at which swing i starts: swing i lasts in proportion to i + 1.
double SwingStart(int i, int n) { return static_cast<double>(i) * (i + 1) / (static_cast<double>(n) * (n + 1)); }

}  // namespace

int PunchPath::Swings(int vibrato, float duration) {
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

Vec3 PunchPath::Offset(const Vec3& punch, int vibrato, float elasticity, float duration, float t) {
  if (!(t > 0) || t >= 1) return Vec3(0);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  const int n = Swings(vibrato, duration);
  const float length = glm::length(punch);
  // Invert SwingStart for a first guess, then settle rounding at the borders.
  double x = static_cast<double>(t) * n * (n + 1);
  int i = std::clamp(static_cast<int>((std::sqrt(1.0 + 4.0 * x) - 1.0) / 2.0), 0, n - 1);
  while (i + 1 < n && SwingStart(i + 1, n) <= t) ++i;
  while (i > 0 && SwingStart(i, n) > t) --i;
  double s0 = SwingStart(i, n), s1 = SwingStart(i + 1, n);
  float u = static_cast<float>((t - s0) / (s1 - s0));
  float eased = -u * (u - 2);  // OutQuad
  Vec3 from = i == 0 ? Vec3(0) : SwingEnd(punch, length, elasticity, i - 1, n);
  Vec3 to = SwingEnd(punch, length, elasticity, i, n);
  return from + (to - from) * eased;
}

}  // namespace engine
