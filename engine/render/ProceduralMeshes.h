#pragma once
// The shapes the game builds its props and characters from, all centred on the origin with +y up,
// smooth normals on curved surfaces and flat ones on faces, and one vertex colour (white by default).
// Default tessellations are modest (a few hundred vertices): on a software rasterizer vertex work is
// paid on the submitting thread, and toon shading hides facets well.

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class ProceduralMeshes {
 public:
  /// Box of `size` (metres, full edge lengths).
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1), const Color& color = Color::White());
  /// Box of `size` whose edges and corners are rounded with `radius` (clamped to half the smallest edge).
  static std::shared_ptr<Mesh> RoundedBox(const Vec3& size, float radius, int cornerSegments = 3,
                                          const Color& color = Color::White());
  /// UV sphere of `radius` with `segments` around y (>= 3) and `rings` from pole to pole (>= 2).
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 20, int rings = 12,
                                      const Color& color = Color::White());
  /// Cylinder along y of `height` with caps.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24,
                                        const Color& color = Color::White());
  /// Truncated cone along y: `bottomRadius` at -height/2, `topRadius` at +height/2 (0 makes a point).
  static std::shared_ptr<Mesh> Cone(float bottomRadius, float topRadius, float height, int segments = 24,
                                    const Color& color = Color::White());
  /// Capsule along y: total `height` including both hemispherical caps (at least 2 * radius).
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 5,
                                       const Color& color = Color::White());
  /// Torus lying in the xz plane around y: ring radius `majorRadius`, tube radius `minorRadius`.
  static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int majorSegments = 28,
                                     int minorSegments = 12, const Color& color = Color::White());
  /// A chunky game coin along y, `height` thick: a raised rim with bevelled edges round a sunken field,
  /// and a five-pointed star embossed on both faces. The field is shaded a little darker than `color` and
  /// the edge a deeper orange, so the rim and the star stand out where the toon ramp flattens the light and
  /// a coin seen edge-on still has a dark outline. Made of closed parts.
  static std::shared_ptr<Mesh> Coin(float radius = 0.4f, float height = 0.12f, int segments = 28,
                                    const Color& color = Color::White());
  /// Flat rectangle in the xz plane facing +y, `width` along x and `depth` along z, split into a grid.
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int columns = 1, int rows = 1,
                                     const Color& color = Color::White());
};

}  // namespace engine
