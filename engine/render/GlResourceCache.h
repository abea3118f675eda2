#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the CPU object's version moves
// on. Copies nobody drew for a while are freed: CPU objects die without telling the renderer.

#include <cstdint>
#include <unordered_map>

#include "engine/render/GlApi.h"

namespace engine {

class Mesh;
class Texture;

/// A mesh on the GPU: its vertex array (vertex attributes 0..3; 4..10 are per instance) and buffers.
struct GlMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  int64_t lastUsed = 0;
};

class GlResourceCache {
 public:
  /// Frames a copy may go unused before it is freed.
  static constexpr int64_t kEvictAfterFrames = 300;

  explicit GlResourceCache(const GlApi& gl);
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;

  /// The GPU copy of `mesh`, uploaded now if new or changed.
  const GlMesh& Mesh(const engine::Mesh& mesh);
  /// The GL texture of `texture` (null or empty: plain white), uploaded now if new or changed.
  GLuint Texture(const engine::Texture* texture);
  /// Ends a frame: frees copies unused for kEvictAfterFrames.
  void EndFrame();
  /// Frees everything (the context must be current).
  void DestroyAll();

  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  struct GlTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  void Upload(const engine::Mesh& mesh, GlMesh& out);

  const GlApi& gl_;
  std::unordered_map<uint64_t, GlMesh> meshes_;
  std::unordered_map<uint64_t, GlTexture> textures_;
  GLuint white_ = 0;
  int64_t frame_ = 0;
};

}  // namespace engine
