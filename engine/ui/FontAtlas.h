#pragma once
// Packs glyph bitmaps into one texture, shelf by shelf. When it is full the owner resets it (growing it
// once) and renders the glyphs again; `generation` tells cached layouts that their coordinates went stale.

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class FontAtlas {
 public:
  /// Side of a fresh atlas and the largest it grows to (pixels).
  static constexpr int kInitialSize = 1024;
  static constexpr int kMaxSize = 2048;

  /// An empty atlas of kInitialSize.
  FontAtlas();

  /// Copies a coverage bitmap (one byte per pixel) into free space; false when it does not fit.
  bool Insert(int width, int height, const uint8_t* coverage, int pitch, int& outX, int& outY);
  /// Empties the atlas, doubling its side while below kMaxSize, and moves the generation on.
  void Reset();

  /// The texture: Alpha8 coverage, drawn as white with the coverage in alpha, so a vertex colour tints it.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Moves on with every reset.
  uint64_t generation() const { return generation_; }
  /// Side of the atlas (pixels).
  int size() const { return texture_->width(); }

 private:
  std::shared_ptr<Texture> texture_;
  uint64_t generation_ = 1;
  int penX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace engine
