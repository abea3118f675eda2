/*
 * Builds a log line and hands it to one receiver. Log passes the text through Format, which calls
 * HexRGB when the tag has a colour, and the result goes to the caller's action or else to the
 * engine log.
 */
#include "toolkit/SuperLog.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace QuorvinExtra {
namespace {

// Clamping before scaling keeps the result in 0..255, so both digit lookups in HexRGB stay inside
// the table. A channel of 0.5 scales to 127.5 and rounds to 128, written as 80.
int ToByte(float channel) { return static_cast<int>(std::nearbyint(engine::math::Clamp01(channel) * 255.0f)); }

}  // namespace

std::string SuperLog::HexRGB(const engine::Color& color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (float channel : {color.r, color.g, color.b}) {
    int byte = ToByte(channel);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

std::string SuperLog::Format(const std::string& s, const std::string& prefix,
                             std::optional<engine::Color> prefixColor) {
  if (prefix.empty()) return s;
  if (!prefixColor) return prefix + s;
  return "<color=#" + HexRGB(*prefixColor) + ">" + prefix + ": </color>" + s;
}

void SuperLog::Log(const std::string& s, const void* context, const std::string& prefix,
                   std::optional<engine::Color> prefixColor, LogAction logAction) {
  std::string line = Format(s, prefix, prefixColor);
  if (logAction) {
    logAction(line, context);
  } else {
    // The engine log has no notion of a context object; it only matters to custom actions.
    engine::Log::Info(line);
  }
}

}  // namespace QuorvinExtra
