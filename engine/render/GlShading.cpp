/*
 * Carries frame and material values from C++ into the uniforms of the scene shaders. Find stores a
 * program's locations once; after that SetFrame uploads what holds for a whole frame and
 * SetMaterial what changes between materials. GL writes uniforms into the program in use, so that
 * program must be current before either call. GL ignores location -1, which lets the same calls
 * serve variants lacking some uniforms.
 */
#include "engine/render/GlShading.h"

#include <algorithm>

#include "engine/render/GlShaderSources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"

namespace engine {
namespace {

void SetColor3(const GlApi& gl, GLint loc, const Color& c) { gl.Uniform3f(loc, c.r, c.g, c.b); }

}  // namespace

void GlSceneUniforms::Find(const GlApi& gl, const GlProgram& p) {
  viewProj = p.Uniform(gl, "u_viewProj");
  cameraPos = p.Uniform(gl, "u_cameraPos");
  fogColor = p.Uniform(gl, "u_fogColor");
  fog = p.Uniform(gl, "u_fog");
  dim = p.Uniform(gl, "u_dim");
  dimColor = p.Uniform(gl, "u_dimColor");
  texture = p.Uniform(gl, "u_texture");
  useTexture = p.Uniform(gl, "u_useTexture");
}

void GlSceneUniforms::SetFrame(const GlApi& gl, const RenderQueue& f) const {
  const FrameLighting& l = f.lighting;
  gl.UniformMatrix4fv(viewProj, 1, GL_FALSE, &f.camera.viewProjection[0][0]);
  gl.Uniform3f(cameraPos, f.camera.position.x, f.camera.position.y, f.camera.position.z);
  SetColor3(gl, fogColor, l.fogColor);
  // Sends start, inverse range and an on switch, as FogFactor expects. Fog from 20 to 60 gives
  // (20, 0.025, 1), so distance 30 is 0.25 fogged. The floor avoids dividing by zero when end
  // equals start.
  gl.Uniform3f(fog, l.fogStart, 1.0f / std::max(l.fogEnd - l.fogStart, 1e-3f), l.fog ? 1.0f : 0.0f);
  gl.Uniform1f(dim, l.dim);
  SetColor3(gl, dimColor, l.dimColor);
  // The sampler reads texture unit 0, so textures must be bound there.
  gl.Uniform1i(texture, 0);
}

void GlLitUniforms::Find(const GlApi& gl, const GlProgram& p) {
  GlSceneUniforms::Find(gl, p);
  color = p.Uniform(gl, "u_color");
  emissive = p.Uniform(gl, "u_emissive");
  ramp = p.Uniform(gl, "u_ramp");
  shadowTint = p.Uniform(gl, "u_shadowTint");
  rimColor = p.Uniform(gl, "u_rimColor");
  rimBits = p.Uniform(gl, "u_rimBits");
  rimFrac = p.Uniform(gl, "u_rimFrac");
  lightDir = p.Uniform(gl, "u_lightDir");
  lightColor = p.Uniform(gl, "u_lightColor");
  ambient = p.Uniform(gl, "u_ambient");
}

void GlLitUniforms::SetFrame(const GlApi& gl, const RenderQueue& f) const {
  GlSceneUniforms::SetFrame(gl, f);
  const FrameLighting& l = f.lighting;
  gl.Uniform3f(lightDir, l.lightDirection.x, l.lightDirection.y, l.lightDirection.z);
  SetColor3(gl, lightColor, l.lightColor);
  SetColor3(gl, ambient, l.ambient);
}

void GlLitUniforms::SetMaterial(const GlApi& gl, const Material& m) const {
  gl.Uniform4f(color, m.color.r, m.color.g, m.color.b, m.color.a);
  SetColor3(gl, emissive, m.emissive);
  // Softness is a share of one band; capped at 0.5, it leaves at least half of each band flat.
  gl.Uniform4f(ramp, static_cast<float>(std::max(1, m.ramp.steps)), std::clamp(m.ramp.softness, 0.0f, 0.5f),
               std::max(0.0f, m.rimStrength), std::max(0.5f, m.rimPower));
  SetColor3(gl, shadowTint, m.ramp.shadowTint);
  SetColor3(gl, rimColor, m.rimColor);
  float bits[4], frac[2];
  GlShaderSources::RimPowerTerms(std::max(0.5f, m.rimPower), bits, frac);
  gl.Uniform4f(rimBits, bits[0], bits[1], bits[2], bits[3]);
  gl.Uniform2f(rimFrac, frac[0], frac[1]);
}

}  // namespace engine
