#pragma once
// Text helpers; the edit distance matches body-part names that differ in spelling between rigs.

#include <cstddef>
#include <string_view>

namespace QuorvinExtra {

/// Text comparison helpers.
class StringUtils {
 public:
  /// Edit distance (insertion, deletion, substitution each cost 1), comparing byte by byte; an empty text is
  /// as far from the other as the other's length.
  static size_t LevenshteinDistance(std::string_view source, std::string_view target);
};

}  // namespace QuorvinExtra
