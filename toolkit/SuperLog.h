#pragma once
// One log line with an optional coloured tag, e.g. "<color=#00FF00>Ads: </color>loaded". The markup is what
// the log viewer renders; plain consoles show it as text.

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Types.h"

namespace QuorvinExtra {

/// The game's tagged log writer.
class SuperLog {
 public:
  /// Receives the finished line and the context passed to Log.
  using LogAction = std::function<void(const std::string& line, const void* context)>;

  /// Writes s with the tag `prefix` (coloured when prefixColor is given, else glued on as is; nothing when
  /// empty) to logAction, or to engine::Log::Info when there is none.
  static void Log(const std::string& s, const void* context = nullptr, const std::string& prefix = "",
                  std::optional<engine::Color> prefixColor = std::nullopt, LogAction logAction = {});
  /// The line Log writes, without writing it.
  static std::string Format(const std::string& s, const std::string& prefix, std::optional<engine::Color> prefixColor);
  /// The colour as six upper-case hex digits RRGGBB, each channel clamped to [0, 1] and scaled to 0..255
  /// (rounded half to even); alpha is ignored.
  static std::string HexRGB(const engine::Color& color);
};

}  // namespace QuorvinExtra
