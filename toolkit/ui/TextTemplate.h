#pragma once
// Composite formatting of a designer's template: "{0}" is replaced by argument 0, "{1:N0}" by argument 1
// under a format specifier, "{0,6}" pads to 6 characters (right-aligned; -6 left-aligns), "{{" and "}}"
// are literal braces.

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ui/TextArg.h"

namespace QuorvinExtra {

class TextTemplate {
 public:
  /// The template with its placeholders filled. A malformed template or an index past the arguments logs
  /// a warning naming the template and gives the template unchanged, so the wording still shows.
  static std::string Format(std::string_view pattern, const std::vector<TextArg>& args);
};

}  // namespace QuorvinExtra
