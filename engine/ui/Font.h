#pragma once
// A font face rendered through FreeType: metrics and advances at any pixel size, and glyphs (plain or
// with an outline) rasterised on demand into the font's atlas texture.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Types.h"

namespace engine {

class FontAtlas;
class Texture;

/// A rasterised glyph in the atlas.
struct Glyph {
  /// Top-left of the bitmap relative to the pen on the baseline (pixels, x right, y down).
  Vec2 offset{0};
  /// Bitmap size (pixels); zero for blanks such as the space.
  Vec2 size{0};
  /// Atlas coordinates of the bitmap's corners.
  Vec2 uvMin{0};
  Vec2 uvMax{0};
};

class Font {
 public:
  /// The UI face: Dosis ExtraBold from Debian's fonts-dosis.
  static constexpr const char* kDefaultPath = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";

  /// Vertical metrics at one pixel size (pixels, all positive).
  struct Metrics {
    float ascender = 0;    // baseline to the top of tall glyphs
    float descender = 0;   // baseline to the bottom of descenders
    float lineHeight = 0;  // baseline to baseline
  };

  /// Loads a font file; null, with a logged line naming the file, when it cannot be read.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file);
  /// The default UI font, loaded once; null (logged once) when it is not installed.
  static std::shared_ptr<Font> Default();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Metrics at a pixel size (1..512).
  const Metrics& GetMetrics(int pixelSize);
  /// Horizontal advance of a character (pixels) without rasterising it.
  float Advance(uint32_t codepoint, int pixelSize);
  /// Kerning adjustment between two characters (pixels; 0 when the face has none).
  float Kerning(uint32_t left, uint32_t right, int pixelSize);
  /// The glyph of a character in the atlas; with outlinePixels > 0 the glyph grown by that outline.
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, int outlinePixels = 0);

  /// The atlas texture the glyphs live in.
  const Texture* texture() const;
  /// Moves on whenever the atlas was emptied: glyphs fetched before are stale.
  uint64_t atlasGeneration() const;
  /// Atlas resets of every font so far: a draw list built across a change holds stale glyphs.
  static uint64_t totalAtlasResets();
  /// The file it was loaded from.
  const std::string& name() const { return name_; }

 private:
  struct Impl;
  Font(std::unique_ptr<Impl> impl, std::string name);
  std::unique_ptr<Impl> impl_;
  std::string name_;
};

}  // namespace engine
