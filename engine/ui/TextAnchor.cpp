#include "engine/ui/TextAnchor.h"

#include <cctype>

namespace engine {

Vec2 AnchorFraction(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

bool ParseTextAnchor(std::string_view name, TextAnchor& out) {
  static constexpr std::string_view kNames[] = {"upperleft",  "uppercenter",  "upperright",
                                                "middleleft", "middlecenter", "middleright",
                                                "lowerleft",  "lowercenter",  "lowerright"};
  for (int i = 0; i < 9; ++i) {
    std::string_view candidate = kNames[i];
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t c = 0; c < name.size() && same; ++c) {
      same = std::tolower(static_cast<unsigned char>(name[c])) == candidate[c];
    }
    if (same) {
      out = static_cast<TextAnchor>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
