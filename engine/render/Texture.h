#pragma once
// A CPU-side RGBA8 image. Whoever draws it uploads it lazily and again whenever `version` moves on, so
// modules that make textures (the UI's font atlas, sprites) never need the renderer.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Texture {
 public:
  Texture() : id_(nextId_++) {}
  Texture(int width, int height) : Texture() { Resize(width, height); }

  /// Process-unique id, stable for the texture's life (renderers key their GPU copies by it).
  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Bumped by every change of the pixels; renderers re-upload when it differs from theirs.
  uint64_t version() const { return version_; }
  /// Row-major RGBA8 pixels, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Mutable pixels; call MarkChanged() after writing.
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  void MarkChanged() { ++version_; }
  /// Resizes to width x height, cleared to transparent black.
  void Resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    ++version_;
  }
  /// Bilinear sampling when drawn (false: nearest).
  bool filter = true;
  /// Name for logs.
  std::string name;

 private:
  static inline uint64_t nextId_ = 1;
  uint64_t id_;
  int width_ = 0;
  int height_ = 0;
  uint64_t version_ = 1;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
