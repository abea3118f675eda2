#pragma once
// Meshes a signed distance field (negative inside) over a box with naive surface nets: one vertex per grid
// cell the surface crosses (the mean of its edge crossings, then moved onto the surface along the field's
// gradient), one quad per grid edge the surface crosses. Smooth, closed and deterministic: the same field
// and box give the same mesh bit for bit.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Types.h"

namespace chargen {

struct SurfaceMesh {
  std::vector<engine::Vec3> positions;
  /// Unit outward normals (the field's gradient).
  std::vector<engine::Vec3> normals;
  /// Triangles wound clockwise seen from outside (the engine's front faces).
  std::vector<uint32_t> indices;
};

using DistanceField = std::function<float(const engine::Vec3&)>;

/// The surface of `field` inside [lo, hi], sampled every `cell` metres. The box should hold the whole
/// surface with a cell of margin, or the mesh is cut open at its sides.
SurfaceMesh MeshSurface(const DistanceField& field, const engine::Vec3& lo, const engine::Vec3& hi, float cell);

/// The field's gradient at `p` by central differences over `step`.
engine::Vec3 FieldGradient(const DistanceField& field, const engine::Vec3& p, float step);

}  // namespace chargen
