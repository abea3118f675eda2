#pragma once
// Tag lists by family name, filled by designer tooling; the game only reads them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// A list of tags of one family.
struct TagList {
  std::vector<std::string> tags;
};

class GameTagsHub {
 public:
  using Getter = std::function<std::optional<TagList>()>;
  /// Family name -> the function that returns its tag list. Empty at start.
  static std::map<std::string, Getter>& Getters() {
    static std::map<std::string, Getter> getters;
    return getters;
  }
  /// The tags of a family, or a new empty list when it is unknown or gives none.
  static std::vector<std::string> GetAllTags(const std::string& type) {
    auto it = Getters().find(type);
    if (it == Getters().end() || !it->second) return {};
    std::optional<TagList> list = it->second();
    return list ? list->tags : std::vector<std::string>{};
  }
};
