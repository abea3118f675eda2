#pragma once
// The uniforms the scene programs share (GlShaderSources): the frame's camera, fog and dim for every scene
// program, and for the lit ones (the meshes' and the skins') the light and a material's shading. Found once
// per program, set per frame and per material.

#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"

namespace engine {

class Material;
class RenderQueue;

struct GlSceneUniforms {
  GLint viewProj = -1, cameraPos = -1, fogColor = -1, fog = -1, dim = -1, dimColor = -1, texture = -1, useTexture = -1;
  void Find(const GlApi& gl, const GlProgram& p);
  /// The frame's camera, fog and dim, and texture unit 0.
  void SetFrame(const GlApi& gl, const RenderQueue& frame) const;
};

struct GlLitUniforms : GlSceneUniforms {
  GLint color = -1, emissive = -1, ramp = -1, shadowTint = -1, rimColor = -1, rimBits = -1, rimFrac = -1, lightDir = -1,
        lightColor = -1, ambient = -1;
  void Find(const GlApi& gl, const GlProgram& p);
  /// The frame's scene uniforms and its light.
  void SetFrame(const GlApi& gl, const RenderQueue& frame) const;
  /// A material's colour, emissive, toon ramp, shadow tint and rim; its texture is bound by the caller.
  void SetMaterial(const GlApi& gl, const Material& m) const;
};

}  // namespace engine
