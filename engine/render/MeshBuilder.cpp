/*
 * Collects vertices and indices that Build() moves into a mesh, leaving the builder's lists empty.
 * Vertices come first, since AddTriangle() looks up their positions and normals by index,
 * unchecked.
 */
#include "engine/render/MeshBuilder.h"

#include <utility>

namespace engine {

MeshBuilder::MeshBuilder(const Color& color) : color_(PackColor(color)) {}

uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
  vertices_.push_back({position, normal, uv, color_});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const Vec3& pa = vertices_[a].position;
  const Vec3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
  // Pole and seam quads collapse to slivers; they would only cost fill-rate checks for nothing.
  if (glm::dot(face, face) < 1e-14f) return;
  const Vec3 n = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
  // With a, b, c at the origin, +x and +z the cross product is -y; normals along +y then swap b
  // and c.
  if (glm::dot(face, n) < 0) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

// Each half is tested for itself, so a quad with two neighbouring corners merged still gives one
// triangle.
void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_), std::move(name));
}

}  // namespace engine
