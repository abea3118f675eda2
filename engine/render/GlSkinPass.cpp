#include "engine/render/GlSkinPass.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The mesh program's outputs from a skinned vertex: the blend of up to four bone matrices by weight. While
// drawing the outline (u_outline.z = 1) the vertex is pushed out on screen along its normal by u_outline.xy
// (normalised device units) and keeps no vertex colour. The bind-pose position goes on to the fragments, where
// a textured material's coordinates are taken from it.
const char* const kSkinVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_bones;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_viewProj;
uniform mat4 u_bones[32];
uniform vec3 u_outline;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_bindPos;
void main() {
  mat4 skin = u_bones[int(a_bones.x)] * a_weights.x + u_bones[int(a_bones.y)] * a_weights.y +
              u_bones[int(a_bones.z)] * a_weights.z + u_bones[int(a_bones.w)] * a_weights.w;
  vec4 world = skin * vec4(a_position, 1.0);
  vec3 n = mat3(skin) * a_normal;
  v_worldPos = world.xyz;
  v_normal = n;
  v_uv = vec2(0.0);
  v_bindPos = a_position;
  v_color = mix(a_color, vec4(1.0), u_outline.z);
  vec4 clip = u_viewProj * world;
  if (u_outline.z > 0.5) {
    vec2 dir = (u_viewProj * vec4(n, 0.0)).xy;
    float len = length(dir);
    if (len > 1e-6) clip.xy += dir / len * u_outline.xy * clip.w;
  }
  gl_Position = clip;
}
)";

// Ahead of the mesh fragment program: a skin has no texture coordinates of its own, so a textured material is
// wrapped on its submesh's cylinder in the bind pose (SkinWrap), once around and as far down per turn of the
// texture as around, worked out per fragment so the seam at the back needs no cut in the mesh. The texture
// holds whole motifs across, so fract() repeats it without a step.
const char* const kSkinSurfaceUv = R"(
#ifdef BW_TEXTURED
in vec3 v_bindPos;
uniform vec4 u_wrap;  // axis x, axis z, top y, 1 / circumference
uniform float u_wrapAspect;
vec2 SkinWrapUv() {
  vec2 d = (v_bindPos.xz - u_wrap.xy) * vec2(1.0, u_wrapAspect);
  float around = dot(d, d) > 1e-12 ? atan(d.x, d.y) * 0.15915494 + 0.5 : 0.0;
  return fract(vec2(around, (u_wrap.z - v_bindPos.y) * u_wrap.w));
}
#define BW_SURFACE_UV SkinWrapUv()
#endif
)";

constexpr int64_t kEvictAfterFrames = 300;

}  // namespace

bool GlSkinPass::Init(const GlApi& gl, bool es, std::string* error) {
  gl_ = &gl;
  using S = GlShaderSources;
  const std::string fragment = std::string(kSkinSurfaceUv) + S::kMeshFragment;
  static_assert(S::kMeshVariants == sizeof(programs_) / sizeof(programs_[0]));
  for (int v = 0; v < S::kMeshVariants; ++v) {
    if ((v & S::kMeshUnlit) && (v & S::kMeshRim)) continue;  // never asked for: unlit has no rim
    Program& p = programs_[v];
    if (!p.program.Build(gl, S::WithPreamble(kSkinVertex, es, v), S::WithPreamble(fragment.c_str(), es, v), "skin",
                         error)) {
      for (Program& built : programs_) built.program.Destroy(gl);
      return false;
    }
    const GlProgram& g = p.program;
    p.u.Find(gl, g);
    p.bones = g.Uniform(gl, "u_bones");
    p.outline = g.Uniform(gl, "u_outline");
    p.wrap = g.Uniform(gl, "u_wrap");
    p.wrapAspect = g.Uniform(gl, "u_wrapAspect");
  }
  return true;
}

void GlSkinPass::Destroy() {
  if (!gl_) return;
  for (auto& [id, s] : skins_) {
    gl_->DeleteBuffers(1, &s.vbo);
    gl_->DeleteBuffers(1, &s.ibo);
    gl_->DeleteVertexArrays(1, &s.vao);
  }
  skins_.clear();
  for (Program& p : programs_) p.program.Destroy(*gl_);
}

const GlSkinPass::GlSkin& GlSkinPass::Copy(const SkinnedMesh& mesh) {
  const GlApi& gl = *gl_;
  GlSkin& s = skins_[mesh.id()];
  s.lastUsed = frame_;
  if (s.version == mesh.version()) return s;
  if (!s.vao) {
    gl.GenVertexArrays(1, &s.vao);
    gl.GenBuffers(1, &s.vbo);
    gl.GenBuffers(1, &s.ibo);
    gl.BindVertexArray(s.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const GLsizei stride = sizeof(SkinVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(SkinVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(SkinVertex, normal)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, GlBufferOffset(offsetof(SkinVertex, color)));
    // Bone indices as plain numbers (0..255), weights normalised (0..1).
    gl.EnableVertexAttribArray(4);
    gl.VertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, GlBufferOffset(offsetof(SkinVertex, bones)));
    gl.EnableVertexAttribArray(5);
    gl.VertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, GlBufferOffset(offsetof(SkinVertex, weights)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  } else {
    gl.BindVertexArray(s.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  }
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(SkinVertex)),
                mesh.vertices.data(), GL_STATIC_DRAW);
  std::vector<uint16_t> indices(mesh.indices.begin(), mesh.indices.end());
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                GL_STATIC_DRAW);
  gl.BindVertexArray(0);
  s.version = mesh.version();
  return s;
}

GlSkinPass::Program& GlSkinPass::Use(int variant, const RenderQueue& f) {
  const GlApi& gl = *gl_;
  Program& p = programs_[variant];
  if (&p == current_) return p;
  gl.UseProgram(p.program.id());
  current_ = &p;
  if (p.primedFrame == frame_) return p;
  p.primedFrame = frame_;
  p.u.SetFrame(gl, f);
  return p;
}

void GlSkinPass::SetMaterial(const Program& p, const Material& m, GlResourceCache& textures) {
  const GlApi& gl = *gl_;
  p.u.SetMaterial(gl, m);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, textures.Texture(m.texture.get()));
}

void GlSkinPass::Draw(const RenderQueue& f, GlResourceCache& textures, RenderStats& stats) {
  ++frame_;
  current_ = nullptr;
  for (auto it = skins_.begin(); it != skins_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      gl_->DeleteBuffers(1, &it->second.vbo);
      gl_->DeleteBuffers(1, &it->second.ibo);
      gl_->DeleteVertexArrays(1, &it->second.vao);
      it = skins_.erase(it);
    } else {
      ++it;
    }
  }
  if (f.skins.empty()) return;
  const GlApi& gl = *gl_;
  gl.Enable(GL_CULL_FACE);

  // Widths are given in pixels of the reference screen's height (960) and scale with the frame.
  const float pixel = static_cast<float>(f.height) / 960.0f;
  for (const bool outline : {false, true}) {
    gl.CullFace(outline ? GL_FRONT : GL_BACK);
    const Program* currentProgram = nullptr;
    const Material* currentMaterial = nullptr;
    const SkinnedMesh* currentMesh = nullptr;
    uint32_t currentBones = UINT32_MAX;
    for (const SkinDraw& d : f.skins) {
      if (outline && d.outlineWidth <= 0) continue;
      const Material& m = *d.material;
      const int variant = outline ? GlShaderSources::kMeshUnlit
                                  : GlShaderSources::MeshVariant(m.texture != nullptr, m.unlit, m.rimStrength > 0);
      const Program& p = Use(variant, f);
      if (&p != currentProgram) {
        // Uniforms belong to a program: a new one gets this pass's switches, bones and material again.
        gl.Uniform3f(p.outline, 0, 0, outline ? 1.0f : 0.0f);
        currentProgram = &p;
        currentMaterial = nullptr;
        currentBones = UINT32_MAX;
      }
      if (d.mesh != currentMesh) {
        gl.BindVertexArray(Copy(*d.mesh).vao);
        currentMesh = d.mesh;
      }
      if (d.firstBone != currentBones) {
        const GLsizei n = static_cast<GLsizei>(std::min<uint32_t>(d.boneCount, SkinnedMesh::kMaxBones));
        gl.UniformMatrix4fv(p.bones, n, GL_FALSE, &f.skinBones[d.firstBone][0][0]);
        currentBones = d.firstBone;
      }
      if (outline) {
        const float w = d.outlineWidth * pixel;
        gl.Uniform3f(p.outline, 2.0f * w / static_cast<float>(f.width), 2.0f * w / static_cast<float>(f.height), 1.0f);
        gl.Uniform4f(p.u.color, d.outlineColor.r, d.outlineColor.g, d.outlineColor.b, 1.0f);
        gl.Uniform3f(p.u.emissive, 0, 0, 0);
      } else if (&m != currentMaterial) {
        SetMaterial(p, m, textures);
        currentMaterial = &m;
      }
      if (!outline && m.texture) {
        // Per draw: one material may dress several submeshes (the top and the skirt), each on its own wrap.
        const SkinWrap& w = d.mesh->WrapAt(d.firstIndex);
        gl.Uniform4f(p.wrap, w.axis.x, w.axis.y, w.top, 1.0f / w.circumference);
        gl.Uniform1f(p.wrapAspect, w.aspect);
      }
      gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_SHORT,
                      GlBufferOffset(static_cast<size_t>(d.firstIndex) * sizeof(uint16_t)));
      ++stats.drawCalls;
    }
  }
  gl.CullFace(GL_BACK);
  gl.BindVertexArray(0);
}

void GlSkinPass::AddWarmUpDraw(RenderQueue& f) {
  static const SkinnedMesh kTiny = [] {
    SkinnedMesh m;
    m.vertices.resize(3);
    m.indices = {0, 1, 2};
    m.submeshes = {{"All", 0, 3, true}};
    m.boneNames = {"Bone"};
    m.inverseBind = {Mat4(1)};
    m.MarkChanged();
    return m;
  }();
  // Every skin program: a patterned outfit samples its texture, the face is unlit, the rest lit.
  static const std::vector<Material> kMaterials = GlRenderer::WarmUpMaterials(std::make_shared<Texture>(1, 1));
  for (const Material& m : kMaterials) {
    const Material* material = &m;
    const uint32_t first = static_cast<uint32_t>(f.skinBones.size());
    f.skinBones.push_back(Mat4(0.0f));
    SkinDraw d;
    d.mesh = &kTiny;
    d.material = material;
    d.firstIndex = 0;
    d.indexCount = 3;
    d.firstBone = first;
    d.boneCount = 1;
    d.outlineWidth = 1;
    f.skins.push_back(d);
  }
}

}  // namespace engine
