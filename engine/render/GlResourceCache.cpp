/*
 * Keeps one GL copy per CPU mesh or texture, keyed by its id and stamped with the version it was
 * uploaded from. A lookup through Mesh or Texture uploads when the versions differ, then marks the
 * entry with the frame counter; EndFrame advances that counter and frees entries whose mark has
 * grown too old. No destructor frees the GL names, so DestroyAll must run while the context is
 * current. Uploads change buffer, vertex array and texture bindings, so callers cannot rely on
 * ones made before a lookup.
 */
#include "engine/render/GlResourceCache.h"

#include <cstddef>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
GlResourceCache::GlResourceCache(const GlApi& gl) : gl_(gl) {
  const uint8_t white[4] = {255, 255, 255, 255};
  gl_.GenTextures(1, &white_);
  gl_.BindTexture(GL_TEXTURE_2D, white_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlResourceCache::Upload(const engine::Mesh& mesh, GlMesh& m) {
  if (!m.vao) {
    gl_.GenVertexArrays(1, &m.vao);
    gl_.GenBuffers(1, &m.vbo);
    gl_.GenBuffers(1, &m.ibo);
    gl_.BindVertexArray(m.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const GLsizei stride = sizeof(MeshVertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(MeshVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(MeshVertex, uv)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, GlBufferOffset(offsetof(MeshVertex, color)));
    // Per-instance model and normal matrices; their pointers are set per batch into the instance buffer.
    for (GLuint a = 4; a <= 10; ++a) {
      gl_.EnableVertexAttribArray(a);
      gl_.VertexAttribDivisor(a, 1);
    }
    // The index buffer binding is stored in the vertex array, so it must be made while m.vao is
    // bound. The later unbind keeps other index buffers from replacing it.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  } else {
    gl_.BindVertexArray(m.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  }
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
  gl_.BindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(mesh.indices().size());
  m.version = mesh.version();
}

// A new entry starts at version 0, so a mesh needs a nonzero version to get its first upload. The
// reference stays valid while other meshes are added, until EndFrame or DestroyAll erases the
// entry.
const GlMesh& GlResourceCache::Mesh(const engine::Mesh& mesh) {
  GlMesh& m = meshes_[mesh.id()];
  if (m.version != mesh.version()) Upload(mesh, m);
  m.lastUsed = frame_;
  return m;
}

// Only an upload binds the texture, so the caller must bind the returned name itself. A pixel
// array that is too short also gets white, since GL would read past its end: a 64 x 64 image of 4
// bytes per pixel needs 16384 bytes.
GLuint GlResourceCache::Texture(const engine::Texture* texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
      texture->pixels().size() < static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) *
                                     static_cast<size_t>(texture->bytesPerPixel())) {
    return white_;
  }
  GlTexture& t = textures_[texture->id()];
  int x = 0, y = 0, w = 0, h = 0;
  // If ChangedSince returns false, the version still differs and the full upload below runs
  // instead.
  if (t.id && t.version != texture->version() && texture->ChangedSince(t.version, x, y, w, h)) {
    // Only the rectangle that changed (a glyph added to the atlas), read out of the whole image's rows.
    const int bpp = texture->bytesPerPixel();
    gl_.BindTexture(GL_TEXTURE_2D, t.id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row length counts texels and lets GL step from one row of the rectangle to the next within
    // the full image. In a 256-wide image of one byte per pixel, a rectangle at (10, 2) starts at
    // byte 2 * 256 + 10 = 522.
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, texture->width());
    const uint8_t* from = texture->pixels().data() +
                          (static_cast<size_t>(y) * static_cast<size_t>(texture->width()) + static_cast<size_t>(x)) *
                              static_cast<size_t>(bpp);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, bpp == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, from);
    // Unpack settings belong to the context; a row length left set would skew later full uploads.
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    t.version = texture->version();
  }
  if (t.version != texture->version()) {
    if (!t.id) gl_.GenTextures(1, &t.id);
    gl_.BindTexture(GL_TEXTURE_2D, t.id);
    // Rows go up top row first, so texture coordinate (0,0) is the image's top-left corner.
    if (texture->format() == TextureFormat::Alpha8) {
      // One red byte per texel, read back as white with that alpha, so shaders see what an RGBA texture gives.
      gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // With an alignment of 4, a row 5 texels wide would be read as 8 bytes, shearing the image.
      gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
      gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
      gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
      gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
    }
    // GL's default minifying filter expects mipmaps and none are uploaded, so it has to be
    // replaced.
    GLint filter = texture->filter ? GL_LINEAR : GL_NEAREST;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = texture->version();
  }
  t.lastUsed = frame_;
  return t.id;
}

// The counter rises before the age test: a copy last used at frame 10 is kept while the counter is
// at most 310 and freed at 311.
void GlResourceCache::EndFrame() {
  ++frame_;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      gl_.DeleteVertexArrays(1, &it->second.vao);
      gl_.DeleteBuffers(1, &it->second.vbo);
      gl_.DeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      gl_.DeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// The white texture is made only in the constructor, so no lookup should follow this call.
void GlResourceCache::DestroyAll() {
  for (auto& [id, m] : meshes_) {
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vbo);
    gl_.DeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) gl_.DeleteTextures(1, &t.id);
  meshes_.clear();
  textures_.clear();
  if (white_) gl_.DeleteTextures(1, &white_);
  white_ = 0;
}

}  // namespace engine
