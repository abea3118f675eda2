#pragma once
// What the UI canvas hands the renderer each frame: indexed, textured, coloured triangles in screen
// pixels (origin top-left, y down), drawn in order on top of the 3D scene with alpha blending.

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Texture;

struct UiVertex {
  Vec2 position;   // screen pixels, origin top-left
  Vec2 uv;         // texture coordinates, (0,0) top-left of the texture
  uint32_t color;  // RGBA8 packed as r | g << 8 | b << 16 | a << 24, multiplied with the texture
};

struct UiDrawCommand {
  const Texture* texture = nullptr;  // null: plain white
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  /// Packs a colour into a vertex colour.
  static uint32_t Pack(const Color& c) {
    auto ch = [](float v) { return static_cast<uint32_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return ch(c.r) | ch(c.g) << 8 | ch(c.b) << 16 | ch(c.a) << 24;
  }
  /// Appends one quad (corners clockwise from top-left), merging into the last command when the texture matches.
  void AddQuad(const Texture* texture, const Vec2 pos[4], const Vec2 uv[4], uint32_t color) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    if (commands.empty() || commands.back().texture != texture) {
      commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    }
    indices.insert(indices.end(), idx, idx + 6);
    commands.back().indexCount += 6;
  }
};

}  // namespace engine
