#pragma once
// The rich-text tags our texts understand: <size=N>…</size> and <color=#RRGGBB>…</color> (also
// #RRGGBBAA and plain colour names), with <b>/<i> accepted and ignored. A tag we do not know, or one
// that is malformed, stays in the text as written; a closing tag with nothing open is dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

/// A stretch of text with one style.
struct RichTextRun {
  /// The characters (UTF-8), tags removed.
  std::string text;
  /// Font size from the innermost <size> tag (canvas units), or none for the text's own size.
  std::optional<float> size;
  /// Colour from the innermost <color> tag, or none for the text's own colour.
  std::optional<Color> color;
  /// Inside <b> / <i> (accepted; the display face has one weight and no italic).
  bool bold = false;
  bool italic = false;
};

class RichText {
 public:
  /// Splits tagged text into styled runs (adjacent runs with the same style are merged).
  static std::vector<RichTextRun> Parse(std::string_view text);
  /// The text with every recognised tag removed.
  static std::string Strip(std::string_view text);
};

}  // namespace engine
