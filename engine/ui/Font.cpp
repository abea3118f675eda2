/*
 * Wraps a FreeType face with caches for metrics, advances and glyphs, so each is worked out once
 * per clamped size. All lookups share the face's one current size, so each sets it before loading
 * on a cache miss. GetGlyph renders through Impl::Render, copies the bitmap into the atlas and
 * remembers its place; a full atlas is reset along with the glyph cache, while metrics and
 * advances stay valid because they don't depend on it.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/ui/FontAtlas.h"

namespace engine {
namespace {

// One FreeType library for the process, kept alive by every font made from it.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
  // Held weakly, so the library closes with the last font and a later load starts a new one.
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (auto lib = shared.lock()) return lib;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) {
    Log::Error("UI text: FreeType failed to start; texts draw nothing");
    return nullptr;
  }
  std::shared_ptr<FT_LibraryRec_> lib(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  shared = lib;
  return lib;
}

uint64_t gAtlasResets = 0;

int ClampSize(int px) { return std::clamp(px, 1, 512); }

// Packs the codepoint into the low 32 bits, the size from bit 32 and the outline from bit 48.
// Callers clamp first (at most 512 and 64), so the fields can't overlap: 'A' at 32 px with outline
// 2 is 65 | 32<<32 | 2<<48.
uint64_t Key(uint32_t codepoint, int px, int outline) {
  return static_cast<uint64_t>(codepoint) | static_cast<uint64_t>(px) << 32 | static_cast<uint64_t>(outline) << 48;
}

}  // namespace

struct Font::Impl {
  std::shared_ptr<FT_LibraryRec_> library;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  int currentSize = 0;
  FontAtlas atlas;
  std::unordered_map<int, Metrics> metrics;
  std::unordered_map<uint64_t, float> advances;
  std::unordered_map<uint64_t, Glyph> glyphs;
  Glyph blank;

  // This body runs before the members are destroyed, so the stroker and face go while the library
  // is still held.
  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
  }

  // The initial 0 never equals a clamped size, so the first call always reaches FreeType. After a
  // failure the old size stays recorded and the next call tries again.
  bool SetSize(int px) {
    if (px == currentSize) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
    currentSize = px;
    return true;
  }

  // Rasterises a glyph into `bitmap`/`left`/`top`; false for blanks or failures.
  bool Render(uint32_t codepoint, int outline, FT_Glyph& owned, FT_Bitmap*& bitmap, int& left, int& top) {
    // A character the face lacks gives index 0, which draws the face's missing-glyph shape.
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (outline <= 0) {
      if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
      if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
      // This bitmap belongs to the face's glyph slot and lasts only until the next load, so it
      // must be copied before then; `owned` stays null on this path.
      bitmap = &face->glyph->bitmap;
      left = face->glyph->bitmap_left;
      top = face->glyph->bitmap_top;
      return bitmap->width > 0 && bitmap->rows > 0;
    }
    if (!stroker && FT_Stroker_New(library.get(), &stroker) != 0) return false;
    // The radius is in 1/64 pixel units: an outline of 2 pixels passes 128.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                   0);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return false;
    if (FT_Get_Glyph(face->glyph, &owned) != 0) return false;
    // The outer border, filled, is the glyph grown by the outline width: drawn under the glyph it rims it.
    if (FT_Glyph_StrokeBorder(&owned, stroker, 0, 1) != 0) return false;
    // Replaces `owned` with the bitmap glyph and frees the outline one. The caller must release
    // `owned` even when this function returns false.
    if (FT_Glyph_To_Bitmap(&owned, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) return false;
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(owned);
    bitmap = &bg->bitmap;
    left = bg->left;
    top = bg->top;
    return bitmap->width > 0 && bitmap->rows > 0;
  }
};

Font::Font(std::unique_ptr<Impl> impl, std::string name) : impl_(std::move(impl)), name_(std::move(name)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
  auto library = SharedLibrary();
  if (!library) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->library = library;
  if (FT_New_Face(library.get(), file.string().c_str(), 0, &impl->face) != 0) {
    impl->face = nullptr;
    Log::Error("UI text: cannot load font '" + file.string() + "'; texts using it draw nothing");
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(std::move(impl), file.string()));
}

std::shared_ptr<Font> Font::Default() {
  // Remembers the attempt as well as the font, so a missing file isn't opened and logged again for
  // every text.
  static bool tried = false;
  static std::shared_ptr<Font> font;
  if (!tried) {
    tried = true;
    font = Load(kDefaultPath);
    if (!font) Log::Error("UI text: the default font needs Debian's fonts-dosis (see scripts/setup)");
  }
  return font;
}

const Font::Metrics& Font::GetMetrics(int pixelSize) {
  int px = ClampSize(pixelSize);
  auto it = impl_->metrics.find(px);
  if (it != impl_->metrics.end()) return it->second;
  Metrics m;
  if (impl_->SetSize(px)) {
    const FT_Size_Metrics& sm = impl_->face->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    // FreeType gives 1/64 pixels with the descender negative below the baseline, so -256 becomes
    // 4. If the size can't be set, the zeros are cached.
    m.descender = -static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
  }
  return impl_->metrics.emplace(px, m).first->second;
}

float Font::Advance(uint32_t codepoint, int pixelSize) {
  int px = ClampSize(pixelSize);
  uint64_t key = Key(codepoint, px, 0);
  auto it = impl_->advances.find(key);
  if (it != impl_->advances.end()) return it->second;
  float advance = 0;
  if (impl_->SetSize(px) &&
      FT_Load_Glyph(impl_->face, FT_Get_Char_Index(impl_->face, codepoint), FT_LOAD_DEFAULT) == 0) {
    advance = static_cast<float>(impl_->face->glyph->advance.x) / 64.0f;
  }
  // A failed load is cached too, as a width of 0.
  impl_->advances.emplace(key, advance);
  return advance;
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) {
  if (!FT_HAS_KERNING(impl_->face) || !impl_->SetSize(ClampSize(pixelSize))) return 0;
  FT_Vector delta{0, 0};
  FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                 FT_KERNING_DEFAULT, &delta);
  return static_cast<float>(delta.x) / 64.0f;
}

// The returned reference survives later insertions into the map, but not an atlas reset, which a
// later call for another glyph can trigger. Copy the glyph or check atlasGeneration before reusing
// it.
const Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize, int outlinePixels) {
  int px = ClampSize(pixelSize);
  int outline = std::clamp(outlinePixels, 0, 64);
  uint64_t key = Key(codepoint, px, outline);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;
  if (!impl_->SetSize(px)) return impl_->blank;

  FT_Glyph owned = nullptr;
  FT_Bitmap* bitmap = nullptr;
  int left = 0, top = 0;
  Glyph g;
  if (impl_->Render(codepoint, outline, owned, bitmap, left, top)) {
    int w = static_cast<int>(bitmap->width), h = static_cast<int>(bitmap->rows);
    int x = 0, y = 0;
    bool placed = impl_->atlas.Insert(w, h, bitmap->buffer, bitmap->pitch, x, y);
    if (!placed) {
      // Full: start over. Everything fetched before is stale; the UI notices the generation and redraws.
      impl_->atlas.Reset();
      impl_->glyphs.clear();
      ++gAtlasResets;
      // The bitmap is still in FreeType's memory, so it can be inserted again without rendering.
      // If it doesn't fit even now, the glyph keeps zero size.
      placed = impl_->atlas.Insert(w, h, bitmap->buffer, bitmap->pitch, x, y);
    }
    if (placed) {
      // Read after any reset, since the side may have doubled. On a side of 1024, x 1 and width 20
      // give u from 1/1024 to 21/1024.
      float side = static_cast<float>(impl_->atlas.size());
      // FreeType measures top upwards from the baseline while y runs down here, so a top of 20
      // becomes -20.
      g.offset = Vec2(static_cast<float>(left), -static_cast<float>(top));
      g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
      g.uvMin = Vec2(static_cast<float>(x), static_cast<float>(y)) / side;
      g.uvMax = Vec2(static_cast<float>(x + w), static_cast<float>(y + h)) / side;
    }
  }
  if (owned) FT_Done_Glyph(owned);
  // Blanks and failed renders are stored as well, so they aren't rendered again until a reset.
  return impl_->glyphs.emplace(key, g).first->second;
}

const Texture* Font::texture() const { return impl_->atlas.texture().get(); }

uint64_t Font::totalAtlasResets() { return gAtlasResets; }

uint64_t Font::atlasGeneration() const { return impl_->atlas.generation(); }

}  // namespace engine
