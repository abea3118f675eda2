/*
 * Draws a queued frame with OpenGL: the 3D scene, an optional post effect and then the UI. Init
 * makes the buffers and vertex arrays, while the programs are built there or on first need through
 * EnsurePrograms. Render picks the framebuffers, lets DrawScene fill them, resolves, finishes or
 * stretches the result into the window's framebuffer and draws the UI on top at full size. The
 * off-screen targets are kept between frames and remade when the size changes. Every call, the
 * destructor included, needs the GL context current.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/CompilerPages.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ScreenMaterial.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace engine {
namespace {
// That is 25 floats, so one instance takes 100 bytes in the instance buffer. DrawScene writes this
// layout and DrawMeshes points attributes 4 to 10 into it; both must change together.
constexpr size_t kInstanceFloats = 16 + 9;  // model matrix, normal matrix
constexpr GLsizei kInstanceStride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
enum BlendMode { kBlendOff, kBlendAlpha, kBlendAdditive };

void Uniform3(const GlApi& gl, GLint loc, const Color& c) { gl.Uniform3f(loc, c.r, c.g, c.b); }

// A post effect's share of the window's size, 0.5 to 1; a value out of range or not a number draws full size.
float RenderScaleOf(const ScreenMaterial& m) {
  const float s = m.renderScale;
  // Both comparisons are false for NaN, which therefore takes the 1.0 branch. A value of 0.4 also
  // draws at full size; it is not raised to 0.5.
  return s >= 0.5f && s < 1.0f ? s : 1.0f;
}

}  // namespace

// On failure the half-built renderer is destroyed on return, so the destructor has to cope with an
// Init that stopped at any step.
std::unique_ptr<GlRenderer> GlRenderer::Create(GlProcLoader loader, bool es, std::string* error, bool programsLater) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Init(loader, es, programsLater, error)) return nullptr;
  return r;
}

bool GlRenderer::Init(GlProcLoader loader, bool es, bool programsLater, std::string* error) {
  if (!gl_.Load(loader, error)) return false;
  const char* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
  const char* device = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  // GL returns a null version string when no context is current, which makes this a cheap test
  // before anything is created.
  if (!version) {
    if (error) *error = "no current GL context";
    return false;
  }
  description_ = std::string(version) + " on " + (device ? device : "unknown device");
  es_ = es;
  if (!programsLater) {
    if (!BuildPrograms(error)) return false;
    // The driver's compiler is done until the first draws: its code pages can go meanwhile. Programs built
    // later are built by the warm-up or a first draw, which compile on at once.
    CompilerPages::Release();
  }

  cache_ = std::make_unique<GlResourceCache>(gl_);
  gl_.GenBuffers(1, &instanceVbo_);

  gl_.GenVertexArrays(1, &spriteVao_);
  gl_.GenBuffers(1, &spriteVbo_);
  gl_.GenBuffers(1, &quadIbo_);
  gl_.BindVertexArray(spriteVao_);
  // VertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the time of the
  // call, so the bind must come before the pointers.
  gl_.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  const GLsizei ss = sizeof(SpriteVertex);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ss, GlBufferOffset(offsetof(SpriteVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ss, GlBufferOffset(offsetof(SpriteVertex, uv)));
  gl_.EnableVertexAttribArray(2);
  // Normalized bytes: a colour channel of 255 reaches the shader as 1.0.
  gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ss, GlBufferOffset(offsetof(SpriteVertex, color)));
  // The index buffer binding is part of the vertex array's state, so it is made while spriteVao_
  // is bound and comes back with it in DrawSprites.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);

  gl_.GenVertexArrays(1, &uiVao_);
  gl_.GenBuffers(1, &uiVbo_);
  gl_.GenBuffers(1, &uiIbo_);
  gl_.BindVertexArray(uiVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const GLsizei us = sizeof(UiVertex);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, GlBufferOffset(offsetof(UiVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, GlBufferOffset(offsetof(UiVertex, uv)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, us, GlBufferOffset(offsetof(UiVertex, color)));
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  // The screen triangle has no attributes, but a core profile draws nothing without a bound array.
  gl_.GenVertexArrays(1, &screenVao_);
  GLint maxSamples = 1;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  maxSamples_ = std::max(1, static_cast<int>(maxSamples));
  // With no array bound, a later index buffer bind cannot change uiVao_ or spriteVao_ by accident.
  gl_.BindVertexArray(0);

  GLenum err = gl_.GetError();
  if (err != GL_NO_ERROR) {
    if (error) *error = "GL error " + std::to_string(err) + " while setting up the renderer";
    return false;
  }
  return true;
}

// Builds all programs or none: any failure destroys those already made and leaves programsBuilt_
// false. Uniform locations are looked up after linking, as they do not exist before it.
bool GlRenderer::BuildPrograms(std::string* error) {
  using S = GlShaderSources;
  const bool es = es_;
  for (int v = 0; v < S::kMeshVariants; ++v) {
    if ((v & S::kMeshUnlit) && (v & S::kMeshRim)) continue;  // never asked for: unlit has no rim
    MeshProgram& mp = meshPrograms_[v];
    if (!mp.program.Build(gl_, S::WithPreamble(S::kMeshVertex, es), S::WithPreamble(S::kMeshFragment, es, v), "mesh",
                          error)) {
      // Destroy does nothing for a program whose id is 0, so the loop may run over variants that
      // were skipped or not reached.
      for (MeshProgram& built : meshPrograms_) built.program.Destroy(gl_);
      return false;
    }
    mp.u.Find(gl_, mp.program);
  }
  // The || chain stops at the first failure, so error describes that program and the later ones
  // are not tried.
  if (!spriteProgram_.Build(gl_, S::WithPreamble(S::kSpriteVertex, es), S::WithPreamble(S::kSpriteFragment, es),
                            "sprite", error) ||
      !uiProgram_.Build(gl_, S::WithPreamble(S::kUiVertex, es), S::WithPreamble(S::kUiFragment, es), "ui", error) ||
      !BuildScreenProgram(screenPrograms_[0], es, false, error) ||
      !BuildScreenProgram(screenPrograms_[1], es, true, error) || !skins_.Init(gl_, es, error)) {
    for (MeshProgram& built : meshPrograms_) built.program.Destroy(gl_);
    spriteProgram_.Destroy(gl_);
    uiProgram_.Destroy(gl_);
    for (ScreenProgram& sp : screenPrograms_) sp.program.Destroy(gl_);
    return false;
  }
  spriteU_.Find(gl_, spriteProgram_);
  spriteU_.softness = spriteProgram_.Uniform(gl_, "u_softness");
  spriteU_.fadeInFog = spriteProgram_.Uniform(gl_, "u_fadeInFog");
  uiScreen_ = uiProgram_.Uniform(gl_, "u_screen");
  uiTexture_ = uiProgram_.Uniform(gl_, "u_texture");

  programsBuilt_ = true;
  return true;
}

// Tries the build at most once. A failure is remembered, so later frames neither compile again nor
// repeat the log line; success is remembered by BuildPrograms itself.
bool GlRenderer::EnsurePrograms() {
  if (programsBuilt_) return true;
  if (programsFailed_) return false;
  std::string why;
  if (BuildPrograms(&why)) return true;
  programsFailed_ = true;
  Log::Error("Render: the GL programs did not build (" + why + "); frames stay blank");
  return false;
}

GlRenderer::~GlRenderer() {
  if (!gl_.DeleteBuffers) return;  // never got an API: nothing was made
  // The cache is still null when Init failed before making it, for example on a shader error.
  if (cache_) cache_->DestroyAll();
  for (MeshProgram& mp : meshPrograms_) mp.program.Destroy(gl_);
  spriteProgram_.Destroy(gl_);
  uiProgram_.Destroy(gl_);
  for (ScreenProgram& sp : screenPrograms_) sp.program.Destroy(gl_);
  skins_.Destroy();
  FreeTarget();
  FreeFinishedTarget();
  FreeMultisampleTarget();
  GLuint buffers[] = {instanceVbo_, spriteVbo_, quadIbo_, uiVbo_, uiIbo_};
  // GL ignores zero names in these lists.
  gl_.DeleteBuffers(5, buffers);
  GLuint arrays[] = {spriteVao_, uiVao_, screenVao_};
  gl_.DeleteVertexArrays(3, arrays);
}

// Builds one of the two screen programs from the same fragment source; the define in front of it
// selects the smoothing code. DrawScreenPass sets the same uniforms on both, which works because
// GL ignores a location of -1.
bool GlRenderer::BuildScreenProgram(ScreenProgram& sp, bool es, bool smooth, std::string* error) {
  using S = GlShaderSources;
  const std::string fragment = std::string(smooth ? "#define BW_SMOOTH\n" : "") + S::kScreenFragment;
  if (!sp.program.Build(gl_, S::WithPreamble(S::kScreenVertex, es), S::WithPreamble(fragment.c_str(), es),
                        smooth ? "screen (smoothing)" : "screen", error))
    return false;
  const GlProgram& p = sp.program;
  sp.image = p.Uniform(gl_, "u_image");
  sp.size = p.Uniform(gl_, "u_size");
  sp.tint = p.Uniform(gl_, "u_tint");
  sp.grade = p.Uniform(gl_, "u_grade");
  sp.vignetteColor = p.Uniform(gl_, "u_vignetteColor");
  sp.smooth = p.Uniform(gl_, "u_smooth");
  return true;
}

// Replaces a buffer's contents for this frame and leaves it bound. For GL_ELEMENT_ARRAY_BUFFER the
// right vertex array must already be bound, since the bind is stored in it.
void GlRenderer::Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  gl_.BindBuffer(target, buffer);
  // Growth at least doubles, so a slowly growing scene seldom changes the size: with a capacity of
  // 1000, a need of 1200 gives 2000 and a need of 5000 gives 5000. It never shrinks.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  // Orphan the old storage so the driver never waits for last frame's draws before we write.
  gl_.BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes) gl_.BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Any mode other than off and alpha is treated as additive.
void GlRenderer::SetBlend(int mode) {
  if (mode == kBlendOff) {
    gl_.Disable(GL_BLEND);
    return;
  }
  gl_.Enable(GL_BLEND);
  // Destination alpha stays 1 in both modes, so a captured frame is opaque.
  if (mode == kBlendAlpha) {
    // The alpha factors work out as a + (1 - a) * 1: a source alpha of 0.3 over an opaque pixel
    // gives 0.3 + 0.7 = 1.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    // Zero times the source plus one times the destination leaves the stored alpha as it was.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  }
}

// Gives six materials, the three looks without a texture and then with one, so that SetMaterial
// asks for the different mesh programs.
std::vector<Material> GlRenderer::WarmUpMaterials(const std::shared_ptr<Texture>& texture) {
  std::vector<Material> out;
  for (const bool textured : {false, true}) {
    for (int look = 0; look < 3; ++look) {  // lit with a rim, lit without, unlit
      Material m;
      if (textured) m.texture = texture;
      if (look == 1) m.rimStrength = 0;
      if (look == 2) m.unlit = true;
      out.push_back(m);
    }
  }
  return out;
}

// Draws three throwaway frames into the framebuffer that is bound, so it belongs before the first
// visible frame. It returns false when the programs cannot be built.
bool GlRenderer::WarmUp() {
  if (!EnsurePrograms()) return false;
  // Every draw below has zero area (a model matrix of scale 0, UI quads of no size), so nothing reaches a
  // pixel, but each one sets up its state exactly as a frame of play does.
  auto mesh = ProceduralMeshes::Box();
  auto texture = std::make_shared<Texture>(1, 1);
  // Every mesh program, opaque and transparent, and a double-sided draw.
  std::vector<Material> opaque = WarmUpMaterials(texture), transparent = WarmUpMaterials(texture);
  for (Material& m : transparent) m.transparent = true;
  Material twoSided;
  twoSided.doubleSided = true;
  // This must come before the loops below: they store the addresses of the vector's elements, and
  // a later push_back could move them.
  opaque.push_back(twoSided);
  RenderQueue f;
  // Before the first Render the size may be zero, and the off-screen targets need at least one
  // pixel each way.
  f.width = std::max(width_, 1);
  f.height = std::max(height_, 1);
  f.camera.valid = true;
  f.camera.postEffect = ScreenMaterial();
  const Mat4 none(0.0f);
  for (const Material& m : opaque) {
    // The batch takes the item's index from the list's size, so it has to be pushed before the
    // item itself.
    f.opaqueBatches.push_back({mesh.get(), &m, static_cast<uint32_t>(f.opaque.size()), 1});
    f.opaque.push_back({mesh.get(), &m, none, 0});
  }
  for (const Material& m : transparent) {
    f.transparentBatches.push_back({mesh.get(), &m, static_cast<uint32_t>(f.transparent.size()), 1});
    f.transparent.push_back({mesh.get(), &m, none, 0});
  }
  GlSkinPass::AddWarmUpDraw(f);
  uint32_t quad = 0;
  // The four batches are an untextured alpha shadow, a textured alpha sprite, an untextured
  // additive one and a textured additive one, each with a quad of its own.
  for (int i = 0; i < 4; ++i) {
    for (int v = 0; v < 4; ++v) f.spriteVertices.push_back({Vec3(0), Vec2(0), 0});
    SpriteBatch b;
    b.texture = i % 2 ? texture.get() : nullptr;
    b.blend = i < 2 ? ParticleBlend::Alpha : ParticleBlend::Additive;
    b.shadow = i == 0;
    b.firstQuad = quad++;
    b.quadCount = 1;
    f.spriteBatches.push_back(b);
  }
  UiDrawList ui;
  const Vec2 corners[4] = {Vec2(0), Vec2(0), Vec2(0), Vec2(0)};
  ui.AddQuad(nullptr, corners, corners, 0xFFFFFFFFu);
  ui.AddQuad(texture.get(), corners, corners, 0xFFFFFFFFu);
  // Text: the glyph atlas holds one coverage byte a texel.
  const Texture glyphs(1, 1, TextureFormat::Alpha8);
  ui.AddQuad(&glyphs, corners, corners, 0xFFFFFFFFu);
  f.ui = &ui;
  RenderStats stats;
  Render(f, stats);
  // Again through the screen program that smooths edges.
  ScreenMaterial smoothing;
  smoothing.edgeSmoothing = 1;
  f.camera.postEffect = smoothing;
  Render(f, stats);
  // And smaller, so the stretch onto the window (a blit that the driver may draw with a shader of its own)
  // is set up too; its targets are remade at the first frame's scale.
  smoothing.renderScale = 0.75f;
  f.camera.postEffect = smoothing;
  Render(f, stats);
  // Waits until GL has carried out all the commands, so the draws above are over before the
  // compiler's pages are released.
  gl_.Finish();
  // Play compiles nothing more (every state it draws with was drawn above): the compiler's code can go.
  CompilerPages::Release();
  return true;
}

// Draws one frame into the framebuffer bound on entry and leaves that one bound, which Capture
// relies on. If a target cannot be made, the frame falls back a step: no scaling, no multisampling
// or no post effect.
void GlRenderer::Render(const RenderQueue& f, RenderStats& stats) {
  width_ = f.width;
  height_ = f.height;
  spritesUploaded_ = false;
  // The window's framebuffer is not always 0 (iOS gives the context one of its own).
  GLint screen = 0;
  // Read before the Prepare calls below, because they bind framebuffers of their own while making
  // a target.
  gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  const bool wantPost = f.camera.valid && f.camera.postEffect;
  // The 3D part's size: the window's, or a share of it that the screen pass finishes and a blit stretches.
  int w = f.width, h = f.height;
  if (wantPost) {
    const float scale = RenderScaleOf(*f.camera.postEffect);
    // For a window of 1080 by 2400 and a scale of 0.75 this gives 810 by 1800. The lower bound
    // keeps a tiny window from rounding to an empty target.
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(f.width) * scale)));
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(f.height) * scale)));
    // The small finished target is made first; without it there is nothing to stretch from, so the
    // effect runs at the window's size instead.
    if ((w != f.width || h != f.height) && !PrepareFinishedTarget(w, h)) {
      w = f.width;
      h = f.height;
    }
  }
  const bool scaled = w != f.width || h != f.height;
  // Multisampled frames resolve into the single-sampled target: a resolve straight into the window's
  // framebuffer needs matching formats on GL ES, which the window's may not have.
  const bool msaa = f.camera.valid && msaaWanted_ > 1 && PrepareTarget(w, h) && PrepareMultisampleTarget(w, h);
  // Asking for the target again costs next to nothing: PrepareTarget returns at once for a size it
  // already holds or has failed at.
  const bool post = wantPost && (msaa || PrepareTarget(w, h));
  // Without a post pass nothing stretches the picture, so the scene must be drawn at the window's
  // size even if a smaller one was chosen above.
  if (!post) {
    w = f.width;
    h = f.height;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, msaa ? msaaFbo_ : post ? targetFbo_ : static_cast<GLuint>(screen));
  gl_.Viewport(0, 0, w, h);
  const Color bg = f.camera.valid ? f.camera.background : Color::Black();
  gl_.ClearColor(bg.r, bg.g, bg.b, 1.0f);
  // GL skips the depth clear while depth writes are off, so the mask is set first.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A frame with nothing on it (the boot scene's) needs no program: the clear is all of it.
  const bool drawsSomething = f.camera.valid || (f.ui && !f.ui->commands.empty());
  // With programsLater set, this is where the first real frame builds the programs.
  if (drawsSomething && !EnsurePrograms()) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    // The clear above may have gone to an off-screen target, so the window is cleared as well.
    // Clear is not limited by the viewport, which may still have the smaller size.
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  if (f.camera.valid) DrawScene(f, stats);
  if (msaa) {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo_);
    // A multisample resolve needs equal source and destination rectangles, which is why both
    // targets share w and h and any stretching waits for a later blit.
    gl_.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (!post) {
      // A plain copy to the window: single-sampled blits may convert formats.
      gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
      gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(screen));
      gl_.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  }
  if (post && scaled) {
    // Finished at the small size (every pass there shades the same few pixels), then stretched.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, finishedFbo_);
    // The viewport is still w by h here, the size of the finished target.
    DrawScreenPass(*f.camera.postEffect, stats);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, finishedFbo_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(screen));
    gl_.Viewport(0, 0, f.width, f.height);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Linear filtering smooths the enlargement, for example from 810 by 1800 to 1080 by 2400. Only
    // colour is copied, as the finished target has no depth.
    gl_.BlitFramebuffer(0, 0, w, h, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  } else if (post) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    // A clear first tells tiled mobile GPUs not to load last frame's pixels.
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawScreenPass(*f.camera.postEffect, stats);
  }
  // The UI is drawn after the effect and at the window's own size, so it is neither graded nor
  // blurred by the stretch.
  gl_.Viewport(0, 0, f.width, f.height);
  DrawUi(f, stats);
  gl_.BindVertexArray(0);
  cache_->EndFrame();

  GLenum err = gl_.GetError();
  // A lasting error would otherwise fill the log with a line per frame.
  if (err != GL_NO_ERROR && !reportedError_) {
    Log::Error("Render: GL error " + std::to_string(err) + " during a frame (reported once)");
    reportedError_ = true;
  }
}

// Draws skins and opaque batches, then shadows, transparent batches and particles. The later three
// test against the depth of the earlier ones but do not write it.
void GlRenderer::DrawScene(const RenderQueue& f, RenderStats& stats) {
  // One upload for every mesh instance of the frame: opaque items, then transparent ones.
  instanceData_.clear();
  for (const auto* items : {&f.opaque, &f.transparent}) {
    for (const DrawItem& d : *items) {
      const float* m = &d.model[0][0];
      instanceData_.insert(instanceData_.end(), m, m + 16);
      Mat3 basis(d.model);
      float det = glm::determinant(basis);
      // The inverse transpose keeps normals perpendicular under uneven scaling; a uniform scale of
      // 2 gives a factor of 0.5. A matrix with almost no volume, such as the zero matrix of
      // WarmUp, has no usable inverse and is passed on as it is.
      Mat3 n = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(basis)) : basis;
      const float* nm = &n[0][0];
      instanceData_.insert(instanceData_.end(), nm, nm + 9);
    }
  }
  Stream(GL_ARRAY_BUFFER, instanceVbo_, instanceCapacity_, instanceData_.data(), instanceData_.size() * sizeof(float));

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  gl_.FrontFace(GL_CW);  // the engine's meshes wind clockwise seen from outside
  SetBlend(kBlendOff);
  // A new serial makes each program's primedFrame stale, so SetMaterial sends the frame's uniforms
  // again the first time it uses the program.
  ++frameSerial_;
  // Forgetting the program forces SetMaterial to bind one, whatever the last frame left in use.
  currentMesh_ = nullptr;
  // Nearest first, so the depth test rejects what is hidden before it is shaded: the skins (she is in front
  // of the camera), then the opaque batches by their nearest member, the ground and the track last.
  skins_.Draw(f, *cache_, stats);
  // Set again so that the mesh batches do not depend on the face culled last by the skin pass.
  gl_.CullFace(GL_BACK);
  SortNearestFirst(f);
  DrawMeshes(f, f.opaqueBatches, 0, stats, &batchOrder_);

  // Shadows and see-through surfaces must not hide what is drawn after them, so depth writes stay
  // off until the end of the scene.
  gl_.DepthMask(GL_FALSE);
  DrawSprites(f, true, stats);

  currentMesh_ = nullptr;  // the skins and shadows used programs of their own
  SetBlend(kBlendAlpha);
  // The transparent instances follow the opaque ones in the shared buffer, hence the offset. No
  // order is passed: these batches keep the queue's order, which matters for blending.
  DrawMeshes(f, f.transparentBatches, static_cast<uint32_t>(f.opaque.size()), stats);

  DrawSprites(f, false, stats);
  // Turned on again for whatever is drawn next, as the mask is context state that outlives this
  // call.
  gl_.DepthMask(GL_TRUE);
}

// Switches program only when the variant differs from the current one. Uniform values stay with
// their program, so the frame's share is sent once per program and frame, while the material's
// share is sent on each call.
void GlRenderer::SetMaterial(const Material& m, const RenderQueue& f) {
  MeshProgram& mp = meshPrograms_[GlShaderSources::MeshVariant(m.texture != nullptr, m.unlit, m.rimStrength > 0)];
  const GlLitUniforms& u = mp.u;
  if (&mp != currentMesh_) {
    gl_.UseProgram(mp.program.id());
    currentMesh_ = &mp;
    if (mp.primedFrame != frameSerial_) {
      u.SetFrame(gl_, f);
      mp.primedFrame = frameSerial_;
    }
  }
  u.SetMaterial(gl_, m);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, cache_->Texture(m.texture.get()));
  if (m.doubleSided) {
    // Culling is set both ways on each call, so a double-sided material does not affect the next
    // one.
    gl_.Disable(GL_CULL_FACE);
  } else {
    gl_.Enable(GL_CULL_FACE);
  }
}

void GlRenderer::SortNearestFirst(const RenderQueue& f) {
  // A batch's key is the far side of its nearest member: small things near the camera first, things as large
  // as the ground last, whatever their centres.
  batchOrder_.resize(f.opaqueBatches.size());
  batchKeys_.resize(f.opaqueBatches.size());
  for (size_t i = 0; i < f.opaqueBatches.size(); ++i) {
    const DrawBatch& b = f.opaqueBatches[i];
    const Vec3 extents = b.mesh->bounds().extents;
    float key = std::numeric_limits<float>::max();
    for (uint32_t k = 0; k < b.count; ++k) {
      const DrawItem& d = f.opaque[b.first + k];
      const float scale =
          std::max({glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])), glm::length(Vec3(d.model[2]))});
      // The extents' length times the largest axis scale bounds the item's radius. A prop at depth
      // 3 with length 0.5 and scale 2 gets key 4; a ground at depth 0 with length 100 gets 100 and
      // is drawn later.
      key = std::min(key, d.depth + glm::length(extents) * scale);
    }
    batchOrder_[i] = static_cast<uint32_t>(i);
    batchKeys_[i] = key;
  }
  // Ties keep the queue's order (std::sort, unlike stable_sort, needs no buffer: a steady frame allocates nothing).
  std::sort(batchOrder_.begin(), batchOrder_.end(), [&](uint32_t a, uint32_t b) {
    return batchKeys_[a] != batchKeys_[b] ? batchKeys_[a] < batchKeys_[b] : a < b;
  });
}

// Draws each batch with one instanced call. A given order must hold one index per batch; without
// one the batches go in list order. itemBase is where this list's items start in the instance
// buffer.
void GlRenderer::DrawMeshes(const RenderQueue& f, const std::vector<DrawBatch>& batches, uint32_t itemBase,
                            RenderStats& stats, const std::vector<uint32_t>* order) {
  const Material* current = nullptr;
  for (size_t i = 0; i < batches.size(); ++i) {
    const DrawBatch& b = batches[order ? (*order)[i] : i];
    // Materials are compared by address, so neighbouring batches that share one skip the uniform
    // and texture work.
    if (b.material != current) {
      SetMaterial(*b.material, f);
      current = b.material;
    }
    const GlMesh& m = cache_->Mesh(*b.mesh);
    gl_.BindVertexArray(m.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The draw call takes no first instance, so the attribute pointers are moved instead. With 10
    // opaque items, a transparent batch starting at item 2 begins at instance 12, byte 1200.
    size_t base = static_cast<size_t>(itemBase + b.first) * kInstanceStride;
    for (GLuint c = 0; c < 4; ++c) {
      // A matrix takes one attribute slot per column: 4 to 7 hold the model matrix and 8 to 10 the
      // normal matrix, which starts after 16 floats.
      gl_.VertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              GlBufferOffset(base + c * 4 * sizeof(float)));
    }
    for (GLuint c = 0; c < 3; ++c) {
      gl_.VertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              GlBufferOffset(base + (16 + c * 3) * sizeof(float)));
    }
    gl_.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
  }
}

// Called twice a frame, first for the shadows and then for the particles; each call draws the
// batches whose shadow flag matches.
void GlRenderer::DrawSprites(const RenderQueue& f, bool shadows, RenderStats& stats) {
  if (f.spriteBatches.empty()) return;
  bool any = false;
  for (const SpriteBatch& b : f.spriteBatches) any = any || b.shadow == shadows;
  // Leaves before any state is touched or anything is uploaded when this half has no batch.
  if (!any) return;
  gl_.UseProgram(spriteProgram_.id());
  spriteU_.SetFrame(gl_, f);
  gl_.BindVertexArray(spriteVao_);
  if (!spritesUploaded_) {
    // Shadows and particles share one upload per frame.
    Stream(GL_ARRAY_BUFFER, spriteVbo_, spriteCapacity_, f.spriteVertices.data(),
           f.spriteVertices.size() * sizeof(SpriteVertex));
    spritesUploaded_ = true;
  }
  size_t quads = f.spriteVertices.size() / 4;
  // The index pattern is the same for any quads, so the buffer is rewritten only when a frame has
  // more than it covers. If it covers 64 and 100 are needed, it grows to 128.
  if (quads > quadIndexQuads_) {
    quadIndexQuads_ = std::max(quads, quadIndexQuads_ * 2);
    quadIndices_.clear();
    for (uint32_t q = 0; q < quadIndexQuads_; ++q) {
      uint32_t v = q * 4;
      // Two triangles share the diagonal from the first corner to the third: quad 1 gives 4, 5, 6
      // and 4, 6, 7.
      quadIndices_.insert(quadIndices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices_.size() * sizeof(uint32_t)),
                   quadIndices_.data(), GL_STATIC_DRAW);
  }
  gl_.Disable(GL_CULL_FACE);
  if (shadows) {
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls shadows slightly towards the viewer, so they do not flicker
    // against the surface they lie on.
    gl_.PolygonOffset(-1.0f, -4.0f);
  }
  gl_.ActiveTexture(GL_TEXTURE0);
  for (const SpriteBatch& b : f.spriteBatches) {
    if (b.shadow != shadows) continue;
    SetBlend(b.blend == ParticleBlend::Additive ? kBlendAdditive : kBlendAlpha);
    gl_.BindTexture(GL_TEXTURE_2D, cache_->Texture(b.texture));
    gl_.Uniform1f(spriteU_.useTexture, b.texture ? 1.0f : 0.0f);
    gl_.Uniform1f(spriteU_.softness, b.softness);
    gl_.Uniform1f(spriteU_.fadeInFog, (b.shadow || b.blend == ParticleBlend::Additive) ? 1.0f : 0.0f);
    // Each quad has six indices of four bytes, so a batch starting at quad 3 begins at byte 72.
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                     GlBufferOffset(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
  // The offset is context state and would otherwise shift the transparent meshes drawn next.
  if (shadows) gl_.Disable(GL_POLYGON_OFFSET_FILL);
}

// Draws the commands in list order without a depth test, so later ones cover earlier ones.
void GlRenderer::DrawUi(const RenderQueue& f, RenderStats& stats) {
  if (!f.ui || f.ui->commands.empty()) return;
  const UiDrawList& ui = *f.ui;
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  SetBlend(kBlendAlpha);
  gl_.UseProgram(uiProgram_.id());
  gl_.Uniform2f(uiScreen_, static_cast<float>(f.width), static_cast<float>(f.height));
  gl_.Uniform1i(uiTexture_, 0);
  // Bound before the uploads, because streaming the indices binds uiIbo_ into the current vertex
  // array.
  gl_.BindVertexArray(uiVao_);
  Stream(GL_ARRAY_BUFFER, uiVbo_, uiVertexCapacity_, ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
  Stream(GL_ELEMENT_ARRAY_BUFFER, uiIbo_, uiIndexCapacity_, ui.indices.data(), ui.indices.size() * sizeof(uint32_t));
  gl_.ActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& c : ui.commands) {
    if (c.indexCount == 0) continue;
    gl_.BindTexture(GL_TEXTURE_2D, cache_->Texture(c.texture));
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                     GlBufferOffset(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
}

// Makes sure the scene's single-sampled colour texture and depth buffer exist at this size. Making
// them leaves targetFbo_ bound, or no framebuffer of the caller's after a failure, so Render binds
// its own choice afterwards.
bool GlRenderer::PrepareTarget(int width, int height) {
  if (targetFbo_ && targetWidth_ == width && targetHeight_ == height) return true;
  // A size that failed is not tried again on the next frame, which also keeps the error to one log
  // line. Another size gets a new attempt.
  if (width == failedWidth_ && height == failedHeight_) return false;
  FreeTarget();
  gl_.GenTextures(1, &targetColor_);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, targetColor_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Bilinear for the edge smoothing's half-pixel taps; the plain copy reads texels exactly (texelFetch).
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.GenRenderbuffers(1, &targetDepth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl_.GenFramebuffers(1, &targetFbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Render: the " + std::to_string(width) + "x" + std::to_string(height) +
               " off-screen target for the camera's post effect is incomplete (GL status " + std::to_string(status) +
               "); the scene is drawn without the effect");
    FreeTarget();
    failedWidth_ = width;
    failedHeight_ = height;
    return false;
  }
  targetWidth_ = width;
  targetHeight_ = height;
  failedWidth_ = failedHeight_ = 0;
  return true;
}

// Takes effect at the next Render; a value of 1 or less turns multisampling off.
void GlRenderer::SetMultisampling(int samples) { msaaWanted_ = std::max(1, samples); }

bool GlRenderer::PrepareMultisampleTarget(int width, int height) {
  // A wish for 8 samples on a device that allows 4 gives 4. Below 2 there is nothing to resolve,
  // and Render draws without this target.
  const int samples = std::min(msaaWanted_, maxSamples_);
  if (samples < 2) return false;
  if (msaaFbo_ && msaaWidth_ == width && msaaHeight_ == height && msaaSamples_ == samples) return true;
  if (width == msaaFailedWidth_ && height == msaaFailedHeight_) return false;
  FreeMultisampleTarget();
  gl_.GenRenderbuffers(1, &msaaColor_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  gl_.GenRenderbuffers(1, &msaaDepth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  // Depth uses the same sample count as colour; a framebuffer with differing counts is incomplete.
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl_.GenFramebuffers(1, &msaaFbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Render: the " + std::to_string(width) + "x" + std::to_string(height) + " target with " +
               std::to_string(samples) + " samples is incomplete (GL status " + std::to_string(status) +
               "); edges are drawn without multisampling");
    FreeMultisampleTarget();
    msaaFailedWidth_ = width;
    msaaFailedHeight_ = height;
    return false;
  }
  msaaWidth_ = width;
  msaaHeight_ = height;
  msaaSamples_ = samples;
  msaaFailedWidth_ = msaaFailedHeight_ = 0;
  return true;
}

// Resets names and sizes together, so the next Prepare call cannot mistake a deleted target for
// one it can reuse. The other Free methods do the same.
void GlRenderer::FreeMultisampleTarget() {
  if (msaaFbo_) gl_.DeleteFramebuffers(1, &msaaFbo_);
  if (msaaDepth_) gl_.DeleteRenderbuffers(1, &msaaDepth_);
  if (msaaColor_) gl_.DeleteRenderbuffers(1, &msaaColor_);
  msaaFbo_ = msaaDepth_ = msaaColor_ = 0;
  msaaWidth_ = msaaHeight_ = msaaSamples_ = 0;
}

bool GlRenderer::PrepareFinishedTarget(int width, int height) {
  if (finishedFbo_ && finishedWidth_ == width && finishedHeight_ == height) return true;
  if (width == finishedFailedWidth_ && height == finishedFailedHeight_) return false;
  FreeFinishedTarget();
  // A renderbuffer is enough, since this picture is blitted and not sampled. There is no depth
  // buffer, because the screen pass runs with the depth test off.
  gl_.GenRenderbuffers(1, &finishedColor_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, finishedColor_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl_.GenFramebuffers(1, &finishedFbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, finishedFbo_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, finishedColor_);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Render: the " + std::to_string(width) + "x" + std::to_string(height) +
               " target for a post effect drawn smaller than the window is incomplete (GL status " +
               std::to_string(status) + "); the scene is drawn at the window's size");
    FreeFinishedTarget();
    finishedFailedWidth_ = width;
    finishedFailedHeight_ = height;
    return false;
  }
  finishedWidth_ = width;
  finishedHeight_ = height;
  finishedFailedWidth_ = finishedFailedHeight_ = 0;
  return true;
}

void GlRenderer::FreeFinishedTarget() {
  if (finishedFbo_) gl_.DeleteFramebuffers(1, &finishedFbo_);
  if (finishedColor_) gl_.DeleteRenderbuffers(1, &finishedColor_);
  finishedFbo_ = finishedColor_ = 0;
  finishedWidth_ = finishedHeight_ = 0;
}

void GlRenderer::FreeTarget() {
  if (targetFbo_) gl_.DeleteFramebuffers(1, &targetFbo_);
  if (targetDepth_) gl_.DeleteRenderbuffers(1, &targetDepth_);
  // The colour is a texture here, unlike in the other two targets, because DrawScreenPass samples
  // it.
  if (targetColor_) gl_.DeleteTextures(1, &targetColor_);
  targetFbo_ = targetDepth_ = targetColor_ = 0;
  targetWidth_ = targetHeight_ = 0;
}

// Draws the scene texture through the post effect into the framebuffer and viewport the caller has
// set. The scene must already be resolved into targetColor_.
void GlRenderer::DrawScreenPass(const ScreenMaterial& m, RenderStats& stats) {
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  SetBlend(kBlendOff);
  const float smooth = std::clamp(m.edgeSmoothing, 0.0f, 1.0f);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, targetColor_);
  gl_.BindVertexArray(screenVao_);
  {
    // Any smoothing above zero picks the second program; at zero the plain one avoids the extra
    // work.
    const ScreenProgram* sp = &screenPrograms_[smooth > 0 ? 1 : 0];
    gl_.UseProgram(sp->program.id());
    gl_.Uniform1i(sp->image, 0);
    // This is the size of the texture being read, which is smaller than the window in a scaled
    // frame.
    gl_.Uniform2f(sp->size, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
    Uniform3(gl_, sp->tint, m.tint);
    // Negative saturation or contrast counts as 0 and has no upper limit, while the vignette is
    // held between 0 and 1.
    gl_.Uniform3f(sp->grade, std::max(0.0f, m.saturation), std::max(0.0f, m.contrast),
                  std::clamp(m.vignette, 0.0f, 1.0f));
    Uniform3(gl_, sp->vignetteColor, m.vignetteColor);
    gl_.Uniform1f(sp->smooth, smooth);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }
  // Unbound again, so next frame never renders into a texture that is still bound for sampling.
  gl_.BindTexture(GL_TEXTURE_2D, 0);
}

// Reads back the last frame at the size Render stored, from the framebuffer it left bound. Call it
// before anything else binds another one, and before the window's buffers are swapped, since their
// contents may be undefined afterwards.
bool GlRenderer::Capture(Texture& out) {
  if (width_ <= 0 || height_ <= 0) return false;
  if (out.width() != width_ || out.height() != height_) out.Resize(width_, height_);
  std::vector<uint8_t>& px = out.mutablePixels();
  // RGBA rows are always a multiple of four bytes, so this alignment adds no padding and the rows
  // lie end to end.
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL reads bottom row first; images here are top row first.
  const size_t row = static_cast<size_t>(width_) * 4;
  // Swaps rows from both ends towards the middle; with a height of 5, rows 0 and 4 and rows 1 and
  // 3 change places and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = px.data() + static_cast<size_t>(y) * row;
    uint8_t* b = px.data() + static_cast<size_t>(height_ - 1 - y) * row;
    std::swap_ranges(a, a + row, b);
  }
  // Sets each pixel's fourth byte, its alpha, so the image is opaque whatever the window's
  // framebuffer stores there.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  out.MarkChanged();
  // GL holds an error until it is read, so one raised earlier and not yet read also makes this
  // return false.
  return gl_.GetError() == GL_NO_ERROR;
}

}  // namespace engine
