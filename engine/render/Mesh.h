#pragma once
// CPU-side triangle mesh. Like Texture, renderers keep their GPU copy keyed by id() and upload again when
// version() moves on, so meshes can be built and edited without a renderer around.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/MeshShape.h"

namespace engine {

/// One vertex: position and normal in the mesh's local space, texture coordinate, RGBA8 colour.
struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  uint32_t color = 0xFFFFFFFFu;  // r | g << 8 | b << 16 | a << 24, multiplied with the material colour
};

/// Indexed triangles. Front faces wind clockwise seen from outside, so cross(b - a, c - a) points along
/// the outward normal (the left-handed frame's natural winding).
class Mesh {
 public:
  Mesh();
  /// A mesh with these vertices and triangle indices; the bounds are computed.
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::string name = "Mesh");

  /// Process-unique id (GPU copies are keyed by it).
  uint64_t id() const { return id_; }
  /// Bumped by MarkChanged(); renderers re-upload when it differs from theirs.
  uint64_t version() const { return version_; }

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  /// Mutable vertices; call MarkChanged() after editing. The mesh stops being its recipe's.
  std::vector<MeshVertex>& mutableVertices() {
    shape.reset();
    return vertices_;
  }
  /// Mutable indices; call MarkChanged() after editing. The mesh stops being its recipe's.
  std::vector<uint32_t>& mutableIndices() {
    shape.reset();
    return indices_;
  }
  /// Recomputes the bounds and bumps the version.
  void MarkChanged();

  /// Local-space box around every vertex.
  const Bounds& bounds() const { return bounds_; }
  /// Number of triangles.
  size_t triangleCount() const { return indices_.size() / 3; }
  /// Multiplies every vertex colour by `tint`.
  void Tint(const Color& tint);

  /// Name for logs.
  std::string name;
  /// The recipe the mesh was built from (ProceduralMeshes and MeshShape set it); empty for meshes built
  /// vertex by vertex or edited since, which data files cannot describe.
  std::optional<MeshShape> shape;

 private:
  void RecalculateBounds();

  static inline uint64_t nextId_ = 1;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
};

/// Packs a colour into RGBA8 (r | g << 8 | b << 16 | a << 24), channels clamped to 0..1.
uint32_t PackColor(const Color& c);
/// Unpacks an RGBA8 colour.
Color UnpackColor(uint32_t rgba);

}  // namespace engine
