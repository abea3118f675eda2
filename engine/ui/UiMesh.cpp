/*
 * Appends vertices and indices to a shared draw list and counts the indices into its last command,
 * so SetTexture has to run before the first AddTriangle.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::SetTexture(const Texture* texture) {
  auto& commands = list_.commands;
  if (commands.empty() || commands.back().texture != texture) {
    // The new command starts at the current end of the indices: with 6 already written, it begins
    // at 6 with a count of 0.
    commands.push_back({texture, static_cast<uint32_t>(list_.indices.size()), 0});
  }
}

uint32_t UiMesh::AddVertex(Vec2 position, Vec2 uv, const Color& color) {
  list_.vertices.push_back({position, uv, UiDrawList::Pack(color)});
  return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  list_.indices.push_back(a);
  list_.indices.push_back(b);
  list_.indices.push_back(c);
  list_.commands.back().indexCount += 3;
}

void UiMesh::AddQuad(const Texture* texture, const Vec2 position[4], const Vec2 uv[4], const Color& color) {
  list_.AddQuad(texture, position, uv, UiDrawList::Pack(color));
}

}  // namespace engine
