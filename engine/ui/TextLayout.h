#pragma once
// Lays text out in a box: rich-text runs, word wrapping, line spacing, alignment and best-fit sizing.
// Works in screen pixels at the canvas scale (so glyphs are rasterised at the size they are shown) and
// reports positions in canvas units relative to the box's top-left corner, y down.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

struct TextLayoutSettings {
  /// The face (required; null lays out nothing).
  Font* font = nullptr;
  /// Size of text without a <size> tag (canvas units).
  float fontSize = 36;
  /// Where the block sits in the box.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Break lines at spaces (or inside a word longer than the box) to stay within the box's width.
  bool wrap = true;
  /// Multiplier of the distance between baselines.
  float lineSpacing = 1;
  /// Interpret <size> and <color> tags.
  bool richText = true;
  /// Outline width (canvas units; 0: no outline glyphs).
  float outlineWidth = 0;
  /// Screen pixels per canvas unit.
  float pixelsPerUnit = 1;
  /// The box (canvas units).
  Vec2 box{0};
  /// Choose the largest whole size in [minSize, maxSize] at which the text fits the box.
  bool bestFit = false;
  /// Best-fit range (canvas units).
  float minSize = 10;
  float maxSize = 40;
};

/// One glyph quad.
struct PlacedGlyph {
  Vec2 min{0};                 // top-left (canvas units from the box's top-left, y down)
  Vec2 max{0};                 // bottom-right
  Vec2 uvMin{0};               // atlas coordinates of the top-left
  Vec2 uvMax{0};               // and of the bottom-right
  std::optional<Color> color;  // from a <color> tag
};

struct TextLayoutResult {
  /// Glyph quads in reading order.
  std::vector<PlacedGlyph> glyphs;
  /// Outline glyphs, drawn before (under) the glyphs.
  std::vector<PlacedGlyph> outlines;
  /// Size of the laid-out text (canvas units).
  Vec2 size{0};
  /// Lines after wrapping.
  int lineCount = 0;
  /// The size used for untagged text (the chosen size under best fit; canvas units).
  float fontSize = 0;
};

class TextLayout {
 public:
  /// Lays out `text` with the settings; an empty result when there is no font.
  static TextLayoutResult Build(std::string_view text, const TextLayoutSettings& settings);
};

}  // namespace engine
