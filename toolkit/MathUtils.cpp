#include "toolkit/MathUtils.h"

#include <cstdint>

namespace QuorvinExtra {

int MathUtils::Repeat(int value, int count) {
  if (count <= 0) return 0;
  // One modulo instead of adding count in a loop while negative (same result, no walk from INT_MIN);
  // 64-bit so that r + count cannot overflow for counts above INT_MAX / 2.
  int64_t r = static_cast<int64_t>(value) % count;
  if (r < 0) r += count;
  return static_cast<int>(r);
}

}  // namespace QuorvinExtra
