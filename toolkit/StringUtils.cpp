#include "toolkit/StringUtils.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace QuorvinExtra {

size_t StringUtils::LevenshteinDistance(std::string_view source, std::string_view target) {
  if (source.empty()) return target.size();
  if (target.empty()) return source.size();
  // Two rows of the classic table are enough: each row only reads the one above it.
  std::vector<size_t> previous(target.size() + 1), current(target.size() + 1);
  std::iota(previous.begin(), previous.end(), size_t{0});
  for (size_t i = 1; i <= source.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= target.size(); ++j) {
      size_t substitution = previous[j - 1] + (source[i - 1] == target[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
    }
    std::swap(previous, current);
  }
  return previous[target.size()];
}

}  // namespace QuorvinExtra
