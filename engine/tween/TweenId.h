#pragma once
// The identifier screens give their animations so a repeated trigger can kill the previous run first.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Any key: an object alone (`{this}`), or an object with a short text (`{this, "win"}`). Compared by both.
struct TweenId {
  const void* key = nullptr;
  std::string text;

  /// No identifier.
  TweenId() = default;
  /// No identifier (a null key, e.g. from a missing object).
  TweenId(std::nullptr_t) {}
  /// The object itself is the identifier.
  TweenId(const void* k) : key(k) {}
  /// A bare text would silently become a pointer key: pair it with its owner instead ({this, "win"}).
  TweenId(const char*) = delete;
  /// The object paired with a short text, so one object can own several independent animations.
  TweenId(const void* k, std::string_view t) : key(k), text(t) {}

  /// True when something was set (a key or a text).
  bool IsSet() const { return key != nullptr || !text.empty(); }
  friend bool operator==(const TweenId& a, const TweenId& b) { return a.key == b.key && a.text == b.text; }
};

}  // namespace engine
