#pragma once
// Designer names of an enum's values, so data files say "Bouncy" rather than 2. Give them once per enum,
// at global namespace scope:
//
//   enum class TrampolineKind { Soft, Bouncy };
//   BW_ENUM_NAMES(TrampolineKind, {TrampolineKind::Soft, "Soft"}, {TrampolineKind::Bouncy, "Bouncy"});
//
// or by specialising engine::EnumNames<E> with a static `kNames` array of {value, name} pairs.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// Specialise with `static constexpr std::pair<E, std::string_view> kNames[]` to name an enum's values.
template <class E>
struct EnumNames;

/// True when the enum has designer names.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::kNames;
};

/// The value named `name` (case-sensitive), or empty.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [value, text] : EnumNames<E>::kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

/// The name of `value`, or empty when it has none.
template <NamedEnum E>
std::string_view EnumToName(E value) {
  for (const auto& [v, text] : EnumNames<E>::kNames) {
    if (v == value) return text;
  }
  return {};
}

/// The names as "A, B, C", for messages.
template <NamedEnum E>
std::string EnumNameList() {
  std::string out;
  for (const auto& entry : EnumNames<E>::kNames) {
    if (!out.empty()) out += ", ";
    out += entry.second;
  }
  return out;
}

}  // namespace engine

/// Names an enum's values for data files; use at global namespace scope.
#define BW_ENUM_NAMES(Enum, ...)                                                 \
  template <>                                                                    \
  struct engine::EnumNames<Enum> {                                               \
    static constexpr std::pair<Enum, std::string_view> kNames[] = {__VA_ARGS__}; \
  }
