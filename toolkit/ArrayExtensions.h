#pragma once
// List access with clamping, wrap-around or at random.

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Types.h"
#include "toolkit/MathUtils.h"

namespace QuorvinExtra {

class ArrayExtensions {
 public:
  /// The item at i clamped to [0, count - 1]; a default value for an empty list.
  template <class T>
  static T GetClamped(const std::vector<T>& list, int i) {
    if (list.empty()) return T{};
    int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<size_t>(i < 0 ? 0 : (i > last ? last : i))];
  }
  /// The item at i wrapped into the list in both directions; a default value for an empty list.
  template <class T>
  static T GetRepeat(const std::vector<T>& list, int i) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(MathUtils::Repeat(i, static_cast<int>(list.size())))];
  }
  /// A uniformly chosen item; a default value (the zero colour for colours) when the list is empty.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    if (list.empty()) return Empty<T>();
    return list[static_cast<size_t>(engine::Random::RangeInclusive(0, static_cast<int>(list.size()) - 1))];
  }
  /// A uniformly chosen item of any sequence (copied first); as GetRandom for lists.
  template <class Seq>
  static auto GetRandomOf(const Seq& seq) {
    using T = typename Seq::value_type;
    return GetRandom(std::vector<T>(std::begin(seq), std::end(seq)));
  }
  /// The stored value, or `defaultOverride` when the key is absent.
  template <class Map>
  static typename Map::mapped_type GetOrDefault(const Map& dict, const typename Map::key_type& key,
                                                const typename Map::mapped_type& defaultOverride = {}) {
    auto it = dict.find(key);
    return it == dict.end() ? defaultOverride : it->second;
  }

 private:
  template <class T>
  static T Empty() {
    if constexpr (std::is_same_v<T, engine::Color>) {
      return engine::Color::Clear();
    } else {
      return T{};
    }
  }
};

}  // namespace QuorvinExtra
