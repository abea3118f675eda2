#pragma once
// A UI text: the one text type for labels, counters and rich titles. FreeType glyphs from the font's
// atlas, with alignment, wrapping, best-fit sizing, an outline, line spacing and the <size=N> and
// <color=#RRGGBB> tags. Unlike images, texts do not catch touches unless asked to (raycastTarget), so a
// score label over the play field never swallows a tap.

#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

class Text : public Graphic {
 public:
  /// Layout and template fields: the graphic's, text, font (a file, absolute or under fonts/), fontSize,
  /// alignment, wrap, bestFit, minSize, maxSize, lineSpacing, richText, outlineWidth, outlineColor.
  static void Describe(FieldList<Text>& f);

  /// A text that lets touches through.
  Text() { raycastTarget = false; }

  /// What is shown (UTF-8, with tags when richText).
  std::string text;
  /// The face; null uses Font::Default().
  std::shared_ptr<Font> font;
  /// Size of untagged text (canvas units).
  float fontSize = 36;
  /// Where the text block sits in the rect.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Wrap lines at the rect's width; false lets lines run past it.
  bool wrap = true;
  /// Multiplier of the distance between baselines.
  float lineSpacing = 1;
  /// Interpret <size> and <color> tags.
  bool richText = true;
  /// Pick the largest whole size in [minSize, maxSize] that fits the rect (tagged sizes scale along).
  bool bestFit = false;
  /// Smallest best-fit size (canvas units).
  float minSize = 10;
  /// Largest best-fit size (canvas units).
  float maxSize = 40;
  /// Outline around every glyph (canvas units; 0: none), drawn under the glyphs.
  float outlineWidth = 0;
  /// Colour of the outline (its alpha multiplies with the canvas groups).
  Color outlineColor = Color::Black();

  /// Lays the text out now for the rect of the last UI pass, so its size can be read in the same frame.
  const TextLayoutResult& ForceMeshUpdate();
  /// Size of the laid-out text (canvas units) as of the last layout.
  Vec2 renderedSize() const { return layout_.size; }
  /// The font in use (the default when `font` is null).
  Font* activeFont() const;

  void Populate(UiMesh& mesh, const RectTransform& rect, float alpha) override;

 private:
  struct Key {
    std::string text;
    Font* font = nullptr;
    uint64_t generation = 0;
    float fontSize = 0, lineSpacing = 0, minSize = 0, maxSize = 0, outlineWidth = 0, ppu = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false, richText = false, bestFit = false;
    Vec2 box{0};
    friend bool operator==(const Key&, const Key&) = default;
  };
  const TextLayoutResult& Layout(Vec2 box, float pixelsPerUnit);

  Key key_;
  bool laidOut_ = false;
  TextLayoutResult layout_;
};

}  // namespace engine
