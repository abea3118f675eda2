#pragma once
// Builds anti-aliased UI shapes (convex fills, outline rings) in screen pixels, then emits them into a
// UiMesh, optionally clipped to a convex region (how fill amounts cut a shape).

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Texture;
class UiMesh;

/// The points p with dot(normal, p) <= offset.
struct HalfPlane {
  Vec2 normal{0};    // outward normal (any length)
  float offset = 0;  // dot(normal, p) on the line
  /// The half-plane bounded by the line through a and b that contains `inside`.
  static HalfPlane Through(Vec2 a, Vec2 b, Vec2 inside);
};

class UiGeometry {
 public:
  struct Vertex {
    Vec2 position;  // screen pixels
    Vec2 uv;
    Color color;
  };

  /// Points of a rounded rectangle, counter-clockwise in y-up space: 4 corners of segments + 1 points each
  /// (coincident when the radius is 0), so an outer and an inner contour with the same segment count pair up
  /// point by point. One segment or fewer gives the 4 square corners.
  static void RoundedRectContour(const UiRect& rect, float radius, int segments, std::vector<Vec2>& out);

  /// Adds a convex polygon with a soft edge `aaPixels` wide (0: hard edge).
  void AddConvexFill(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, const Color& color, float aaPixels);
  /// Adds the band between two contours of equal point count, soft on the outer edge.
  void AddRing(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, const std::vector<Vec2>& outerUvs,
               const std::vector<Vec2>& innerUvs, const Color& color, float aaPixels);

  /// Writes the triangles into the mesh with a texture; with planes, only their intersection is kept.
  void Emit(UiMesh& mesh, const Texture* texture, const std::vector<HalfPlane>& clip = {}) const;

  /// True when nothing was added.
  bool empty() const { return indices_.empty(); }
  /// Forgets the shapes (keeps the memory).
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  /// The vertices added so far.
  const std::vector<Vertex>& vertices() const { return vertices_; }

 private:
  uint32_t Add(Vec2 p, Vec2 uv, const Color& c);
  /// Outward offset directions (mitred, unit distance) per point; false when the polygon is degenerate.
  static bool OutwardOffsets(const std::vector<Vec2>& points, std::vector<Vec2>& out);

  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  mutable std::vector<uint32_t> mapped_;  // Emit's index remap, kept to avoid reallocating
};

}  // namespace engine
