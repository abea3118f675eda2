#pragma once
// Accumulates vertices and triangles for a Mesh. Triangles are oriented from their vertex normals, so
// generators only say which three vertices form a face and never have to think about winding.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  /// Builder whose vertices default to `color`.
  explicit MeshBuilder(const Color& color = Color::White());

  /// Adds a vertex; returns its index.
  uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
  /// Adds triangle a, b, c wound so it faces along its vertices' normals; degenerate triangles are skipped.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// Adds the quad a, b, c, d (a ring of four corners) as two triangles.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  /// Adds a grid of (columns + 1) x (rows + 1) vertices from `vertex(column, row)` and its quads.
  template <class Fn>
  void AddGrid(int columns, int rows, Fn&& vertex) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (int r = 0; r <= rows; ++r) {
      for (int c = 0; c <= columns; ++c) vertex(c, r);
    }
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r) {
      for (uint32_t c = 0; c < static_cast<uint32_t>(columns); ++c) {
        uint32_t i = base + r * stride + c;
        AddQuad(i, i + 1, i + 1 + stride, i + stride);
      }
    }
  }

  /// Moves the accumulated geometry into a new mesh.
  std::shared_ptr<Mesh> Build(std::string name);

 private:
  uint32_t color_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
