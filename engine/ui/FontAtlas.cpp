#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding a neighbour into a glyph's edge

// Empty texels are white with no coverage, so filtering at a glyph's edge fades it out instead of darkening it.
void ClearToTransparentWhite(Texture& t) {
  auto& px = t.mutablePixels();
  if (px.empty()) return;
  const uint8_t texel[4] = {255, 255, 255, 0};
  std::memcpy(px.data(), texel, 4);
  // Doubling copies: a 2048-square atlas clears in a few milliseconds even in a debug build.
  for (size_t done = 4; done < px.size(); done *= 2) {
    std::memcpy(px.data() + done, px.data(), std::min(done, px.size() - done));
  }
  t.MarkChanged();
}
}  // namespace

FontAtlas::FontAtlas() : texture_(std::make_shared<Texture>(kInitialSize, kInitialSize)) {
  texture_->name = "font atlas";
  ClearToTransparentWhite(*texture_);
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
    uint8_t* dst = px.data() + (static_cast<size_t>(outY + row) * static_cast<size_t>(side) + outX) * 4;
    for (int col = 0; col < w; ++col) {
      dst[col * 4 + 0] = 255;
      dst[col * 4 + 1] = 255;
      dst[col * 4 + 2] = 255;
      dst[col * 4 + 3] = src[col];
    }
  }
  texture_->MarkChanged();
  penX_ += w + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
  return true;
}

void FontAtlas::Reset() {
  int side = std::min(texture_->width() * 2, kMaxSize);
  texture_->Resize(side, side);
  ClearToTransparentWhite(*texture_);
  penX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

}  // namespace engine
