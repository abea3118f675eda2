/*
 * Lays out a text component and turns the result into quads for the UI mesh. Populate and
 * ForceMeshUpdate both go through Layout, which keeps the last result and rebuilds it when its key
 * changes. The key also holds the font atlas generation, because cached glyph coordinates go stale
 * when the atlas is reset. Populate then maps the glyphs from the text's box to the screen and
 * applies tint and alpha, which are not part of the key, so fading a text costs no new layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::Describe(FieldList<Text>& f) {
  f.Inherit<Graphic>()
      .Add("text", &Text::text)
      .AddCustom(
          "font",
          [](Text& t, const nlohmann::json& j, const LoadContext& ctx) {
            if (j.is_null()) {
              t.font.reset();
              return true;
            }
            if (!j.is_string()) {
              ctx.Expected("a font file (absolute, or under fonts/)", j);
              return false;
            }
            t.font = UiAssets::FontByName(j.get<std::string>());  // null falls back to the default face
            return true;
          },
          [](const Text& t, const WriteContext&) { return t.font ? nlohmann::json(t.font->name()) : nlohmann::json(); })
      .Add("fontSize", &Text::fontSize)
      .Add("alignment", &Text::alignment)
      .Add("wrap", &Text::wrap)
      .Add("bestFit", &Text::bestFit)
      .Add("minSize", &Text::minSize)
      .Add("maxSize", &Text::maxSize)
      .Add("lineSpacing", &Text::lineSpacing)
      .Add("richText", &Text::richText)
      .Add("outlineWidth", &Text::outlineWidth)
      .Add("outlineColor", &Text::outlineColor);
}

// The pointer does not own the face; Layout and Populate both allow for null.
Font* Text::activeFont() const { return font ? font.get() : Font::Default().get(); }

const TextLayoutResult& Text::Layout(Vec2 box, float ppu) {
  Font* f = activeFont();
  // Holds every input handed to TextLayout::Build. A new setting that affects layout must be added
  // both here and to the settings below, or changing it would keep returning the old layout.
  Key key{text,
          f,
          f ? f->atlasGeneration() : 0,
          fontSize,
          lineSpacing,
          minSize,
          maxSize,
          outlineWidth,
          ppu,
          alignment,
          wrap,
          richText,
          bestFit,
          box};
  // The flag covers the first call, when key_ holds defaults that describe no real layout.
  if (laidOut_ && key == key_) return layout_;
  TextLayoutSettings s;
  s.font = f;
  s.fontSize = fontSize;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.outlineWidth = outlineWidth;
  s.pixelsPerUnit = ppu;
  s.box = box;
  s.bestFit = bestFit;
  s.minSize = minSize;
  s.maxSize = maxSize;
  layout_ = TextLayout::Build(text, s);
  // Layout may itself have reset the atlas; remember the generation the glyphs really belong to.
  key.generation = f ? f->atlasGeneration() : 0;
  key_ = std::move(key);
  laidOut_ = true;
  return layout_;
}

const TextLayoutResult& Text::ForceMeshUpdate() {
  RectTransform* rt = GetComponent<RectTransform>();
  // Without a rect there is no box to lay out in, so the previous result is returned unchanged.
  if (!rt) return layout_;
  // Never placed yet (made this frame): place the UI now so the rect is real.
  if (!rt->laidOut()) Engine::Current().Service<UiSystem>().UpdateLayout();
  return Layout(rt->size(), rt->canvasScale());
}

void Text::Populate(UiMesh& mesh, const RectTransform& rt, float alpha) {
  Font* f = activeFont();
  if (!f || text.empty()) return;
  const float ppu = rt.canvasScale();
  const TextLayoutResult& layout = Layout(rt.size(), ppu);
  const UiRect r = rt.rect();
  // The vertical scale is compared with minus ppu because canvas y runs up while screen y runs
  // down.
  const Mat3& m = rt.localToScreen();
  // Unturned, unscaled text lands on whole pixels, which keeps small glyphs crisp.
  const bool snap = std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f && std::abs(m[0][0] - ppu) < 1e-4f &&
                    std::abs(m[1][1] + ppu) < 1e-4f;

  // Glyph positions run down from the box's top-left while the rect's y runs up, hence the
  // subtraction from the top edge: with the top at 150, a glyph offset of 10 lands at 140.
  auto quad = [&](const PlacedGlyph& g, const Color& c) {
    Vec2 p[4] = {
        rt.LocalToScreen({r.x + g.min.x, r.max().y - g.min.y}), rt.LocalToScreen({r.x + g.max.x, r.max().y - g.min.y}),
        rt.LocalToScreen({r.x + g.max.x, r.max().y - g.max.y}), rt.LocalToScreen({r.x + g.min.x, r.max().y - g.max.y})};
    if (snap) {
      // Moves all four corners by the rounding of the first, so the quad keeps its size: a corner
      // at 10.3 shifts the whole glyph by -0.3.
      Vec2 shift = glm::round(p[0]) - p[0];
      for (Vec2& q : p) q += shift;
    }
    const Vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
    mesh.AddQuad(f->texture(), p, uv, c);
  };

  Color line = Multiply(outlineColor, tint);
  line.a *= alpha;
  // All outlines go in before any glyph, so a letter's outline cannot cover its neighbour. Colour
  // tags do not affect them.
  for (const PlacedGlyph& g : layout.outlines) quad(g, line);
  const Color base = tintedColor();
  for (const PlacedGlyph& g : layout.glyphs) {
    Color c = base;
    if (g.color) {
      c = Multiply(*g.color, tint);
      // A tag replaces the text's own colour but not its transparency: tag alpha 0.5, text alpha
      // 0.8 and group alpha 0.5 give 0.2.
      c.a = g.color->a * base.a;
    }
    c.a *= alpha;
    quad(g, c);
  }
}

}  // namespace engine
