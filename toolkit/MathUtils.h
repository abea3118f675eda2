#pragma once
// Integer helpers for indexing designer lists.

namespace QuorvinExtra {

/// Integer arithmetic helpers.
class MathUtils {
 public:
  /// value wrapped into [0, count), also for negative values (Repeat(-1, 4) == 3); 0 when count <= 0.
  static int Repeat(int value, int count);
};

}  // namespace QuorvinExtra
