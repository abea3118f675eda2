#pragma once
// "Did you mean ...?" for mistyped designer names: field keys, component types, template names.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NameSuggestion {
 public:
  /// The candidate closest to `typed` (case-insensitive edit distance), if it is close enough to be a typo.
  static std::string Closest(std::string_view typed, const std::vector<std::string>& candidates);
  /// " (did you mean \"x\"?)" or "" when nothing is close.
  static std::string Hint(std::string_view typed, const std::vector<std::string>& candidates);
};

}  // namespace engine
