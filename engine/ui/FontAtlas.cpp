#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding a neighbour into a glyph's edge
}  // namespace

// Coverage only: empty texels are white with no coverage when drawn, so filtering at a glyph's edge fades it
// out instead of darkening it.
FontAtlas::FontAtlas() : texture_(std::make_shared<Texture>(kInitialSize, kInitialSize, TextureFormat::Alpha8)) {
  texture_->name = "font atlas";
}

bool FontAtlas::Insert(int w, int h, const uint8_t* coverage, int pitch, int& outX, int& outY) {
  const int side = texture_->width();
  if (w + 2 * kPadding > side || h + 2 * kPadding > side) return false;
  if (penX_ + w + 2 * kPadding > side) {
    shelfY_ += shelfHeight_;
    penX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 2 * kPadding > side) return false;
  outX = penX_ + kPadding;
  outY = shelfY_ + kPadding;
  auto& px = texture_->mutablePixels();
  for (int row = 0; row < h; ++row) {
    const uint8_t* src = coverage + static_cast<ptrdiff_t>(row) * pitch;
    uint8_t* dst = px.data() + static_cast<size_t>(outY + row) * static_cast<size_t>(side) + static_cast<size_t>(outX);
    std::memcpy(dst, src, static_cast<size_t>(w));
  }
  texture_->MarkChanged(outX, outY, w, h);
  penX_ += w + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
  return true;
}

void FontAtlas::Reset() {
  int side = std::min(texture_->width() * 2, kMaxSize);
  texture_->Resize(side, side);
  penX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

}  // namespace engine
