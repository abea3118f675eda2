#pragma once
// A CPU-side image: RGBA8, or a single coverage byte per texel drawn as white with that alpha (the glyph
// atlas: a quarter of the memory, on the CPU and on the GPU). Whoever draws it uploads it lazily and again
// whenever `version` moves on, so modules that make textures (the UI's font atlas, sprites) never need the
// renderer.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// How a texture's pixels are stored.
enum class TextureFormat {
  Rgba8,   // four bytes per texel: red, green, blue, alpha
  Alpha8,  // one byte per texel: the alpha of a white texel
};

class Texture {
 public:
  Texture() : id_(nextId_++) {}
  Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8) : Texture() {
    format_ = format;
    Resize(width, height);
  }

  /// Process-unique id, stable for the texture's life (renderers key their GPU copies by it).
  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Bumped by every change of the pixels; renderers re-upload when it differs from theirs.
  uint64_t version() const { return version_; }
  TextureFormat format() const { return format_; }
  /// Bytes per texel: 4 for Rgba8, 1 for Alpha8.
  int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  /// Row-major pixels in the texture's format, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Mutable pixels; call MarkChanged() after writing (with the rectangle written, when it is one).
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  void MarkChanged() {
    ++version_;
    changes_.clear();
  }
  void MarkChanged(int x, int y, int w, int h) {
    ++version_;
    if (changes_.size() == kKeptChanges) changes_.erase(changes_.begin());
    changes_.push_back({version_, x, y, w, h});
  }
  /// The rectangle covering every change after `version`, when each was a rectangle one and is still
  /// remembered (the last few are): a renderer with that version uploads only it. False otherwise
  /// (a whole-image change, a resize, an older version): the whole image must go up.
  bool ChangedSince(uint64_t version, int& x, int& y, int& w, int& h) const {
    if (version >= version_ || changes_.empty() || changes_.front().version > version + 1) return false;
    int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
    for (const Change& c : changes_) {
      if (c.version <= version) continue;
      x0 = std::min(x0, c.x);
      y0 = std::min(y0, c.y);
      x1 = std::max(x1, c.x + c.w);
      y1 = std::max(y1, c.y + c.h);
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x1 <= x0 || y1 <= y0) return false;
    x = x0;
    y = y0;
    w = x1 - x0;
    h = y1 - y0;
    return true;
  }
  /// Resizes to width x height, cleared to zero (transparent), keeping the format.
  void Resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()),
                   0);
    ++version_;
    changes_.clear();
  }
  /// Bilinear sampling when drawn (false: nearest).
  bool filter = true;
  /// Name for logs.
  std::string name;

 private:
  struct Change {
    uint64_t version;
    int x, y, w, h;
  };
  static constexpr size_t kKeptChanges = 32;
  static inline uint64_t nextId_ = 1;
  uint64_t id_;
  int width_ = 0;
  int height_ = 0;
  uint64_t version_ = 1;
  TextureFormat format_ = TextureFormat::Rgba8;
  std::vector<uint8_t> pixels_;
  // The latest rectangle changes, oldest first, in consecutive versions up to version_.
  std::vector<Change> changes_;
};

}  // namespace engine
