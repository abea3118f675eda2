#include "toolkit/TrajectoryCalculator.h"

#include <algorithm>
#include <cmath>

namespace QuorvinExtra {

engine::Vec3 TrajectoryCalculator::CalculateStartVelocity(const engine::Vec3& from, const engine::Vec3& to,
                                                          float height, float gravity, float& time) {
  // No gravity would never bring her down: keep a token pull so the arc stays finite.
  const float g = std::max(std::abs(gravity), 1e-3f);
  const float apex = std::max(from.y, to.y) + height;
  const float tUp = std::sqrt(2 * (apex - from.y) / g);
  const float tDown = std::sqrt(2 * (apex - to.y) / g);
  time = tUp + tDown;
  engine::Vec3 flat = to - from;
  flat.y = 0;
  return flat / time + engine::Vec3(0, g * tUp, 0);
}

}  // namespace QuorvinExtra
