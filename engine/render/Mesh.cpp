/*
 * Keeps a mesh's indices, bounds and version in step with its vertices, and converts vertex
 * colours to and from RGBA8. The filling constructor and MarkChanged() both go through
 * RecalculateBounds(), which repairs the index list before it measures the box.
 */
#include "engine/render/Mesh.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Adding 0.5 rounds to the nearest step: 0.5 gives 128, so (1, 0.5, 0, 1) packs to 0xFF0080FF.
uint32_t PackColor(const Color& c) {
  auto ch = [](float v) { return static_cast<uint32_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return ch(c.r) | ch(c.g) << 8 | ch(c.b) << 16 | ch(c.a) << 24;
}

Color UnpackColor(uint32_t rgba) {
  auto ch = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
  return {ch(0), ch(8), ch(16), ch(24)};
}

Mesh::Mesh() : name("Mesh"), id_(nextId_++) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::string meshName)
    : name(std::move(meshName)), id_(nextId_++), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  RecalculateBounds();
}

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++version_;
}

void Mesh::Tint(const Color& tint) {
  for (MeshVertex& v : vertices_) {
    Color c = UnpackColor(v.color);
    v.color = PackColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
  }
  // The recipe is kept, unlike in mutableVertices(), so its colour has to take the tint too.
  if (shape)
    shape->color = {shape->color.r * tint.r, shape->color.g * tint.g, shape->color.b * tint.b, shape->color.a * tint.a};
  ++version_;
}

void Mesh::RecalculateBounds() {
  // A bad index would read past the vertices on the GPU; drop the whole index list rather than draw garbage.
  for (uint32_t i : indices_) {
    if (i >= vertices_.size()) {
      Log::Error("Render: mesh '" + name + "' has index " + std::to_string(i) + " past its " +
                 std::to_string(vertices_.size()) + " vertices; the mesh is drawn empty");
      // clear() invalidates the loop's iterators, so the loop must end here.
      indices_.clear();
      break;
    }
  }
  // Eight indices are cut to six, for example.
  if (indices_.size() % 3 != 0) {
    Log::Warning("Render: mesh '" + name + "' has an index count that is not a multiple of 3; the tail is ignored");
    indices_.resize(indices_.size() - indices_.size() % 3);
  }
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vec3 lo = vertices_[0].position, hi = lo;
  for (const MeshVertex& v : vertices_) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
