#pragma once
// Writes triangles into the frame's UI draw list, opening a new draw command whenever the texture changes.

#include <cstdint>

#include "engine/math/Types.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class UiMesh {
 public:
  /// Writes into `list` (appending).
  explicit UiMesh(UiDrawList& list) : list_(list) {}

  /// Selects the texture for the following triangles (null: plain white).
  void SetTexture(const Texture* texture);
  /// Appends a vertex (screen pixels, texture coordinates, colour) and returns its index.
  uint32_t AddVertex(Vec2 position, Vec2 uv, const Color& color);
  /// Appends a triangle of vertices added since the current texture was selected.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// Appends a quad (corners clockwise from top-left) with one colour.
  void AddQuad(const Texture* texture, const Vec2 position[4], const Vec2 uv[4], const Color& color);

  /// The list written to.
  UiDrawList& list() { return list_; }

 private:
  UiDrawList& list_;
};

}  // namespace engine
