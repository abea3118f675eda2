#pragma once
// On the game camera: what the toon water look needs from the camera. It records the depth texture the
// camera should provide and, when a normals shader is named, makes a screen-sized normals texture and a
// child "Normals camera" (a copy of the game camera, drawn just before it) to render the scene's normals
// into it.

#include <memory>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

class ToonWaterScripts : public engine::Component {
 public:
  /// What the camera keeps besides its picture.
  enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
  /// The name the normals texture is published under.
  static constexpr const char* kNormalsTextureName = "_CameraNormalsTexture";
  /// The shader tag that selects the replacement pass.
  static constexpr const char* kReplacementTag = "RenderType";

  DepthTextureMode depthTextureMode = DepthTextureMode::Depth;
  /// The replacement shader that draws scene normals; empty: no normals pass.
  std::string normalsShader;
  /// Made at start: the normals texture (camera pixel size; 24-bit depth) and the camera drawing into it.
  std::shared_ptr<engine::Texture> renderTexture;
  int renderTextureDepthBits = 0;
  engine::Ref<engine::Camera> cloneCamera;

  /// The depth-texture mode last requested of the camera (None before any request or without a camera).
  DepthTextureMode requestedMode() const { return requested_; }
  /// The texture published as kNormalsTextureName by the latest start, or null.
  static std::shared_ptr<engine::Texture> PublishedNormals();

  /// Requests the depth-texture mode of the object's camera (also after a settings change).
  void ApplyDepthMode();

  void Awake() override { ApplyDepthMode(); }
  void Start() override;

  static void Describe(engine::FieldList<ToonWaterScripts>& f) {
    f.Add("depthTextureMode", &ToonWaterScripts::depthTextureMode)
        .Add("normalsShader", &ToonWaterScripts::normalsShader);
  }

 private:
  DepthTextureMode requested_ = DepthTextureMode::None;
};

BW_ENUM_NAMES(ToonWaterScripts::DepthTextureMode, {ToonWaterScripts::DepthTextureMode::None, "None"},
              {ToonWaterScripts::DepthTextureMode::Depth, "Depth"},
              {ToonWaterScripts::DepthTextureMode::DepthNormals, "DepthNormals"},
              {ToonWaterScripts::DepthTextureMode::MotionVectors, "MotionVectors"});
