/*
 * Records the wanted depth-texture mode and, at start, builds a normals texture plus a child
 * camera that copies the object's own camera. Without a camera on the object, neither step does
 * anything. The texture is shared through one static slot, which the latest start to get past its
 * checks overwrites.
 */
#include "objects/ToonWaterScripts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace {

std::weak_ptr<engine::Texture>& PublishedNormalsSlot() {
  // Weak, so the slot never keeps a texture alive: once its last owner lets go, PublishedNormals
  // returns null.
  static std::weak_ptr<engine::Texture> slot;
  return slot;
}

}  // namespace

std::shared_ptr<engine::Texture> ToonWaterScripts::PublishedNormals() { return PublishedNormalsSlot().lock(); }

void ToonWaterScripts::ApplyDepthMode() {
  if (gameObject().GetComponent<engine::Camera>()) requested_ = depthTextureMode;
}

void ToonWaterScripts::Start() {
  engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
  if (normalsShader.empty() || !camera) return;
  // Sized once, from the screen as it is at this moment.
  renderTexture = std::make_shared<engine::Texture>(engine::Screen::width(), engine::Screen::height());
  renderTexture->name = kNormalsTextureName;
  renderTextureDepthBits = 24;
  PublishedNormalsSlot() = renderTexture;

  engine::GameObject* go = engine::GameObject::Create("Normals camera", &transform());
  go->transform().SetLocalPosition(engine::Vec3(0));
  go->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  engine::Camera* clone = go->AddComponent<engine::Camera>();
  clone->fieldOfView = camera->fieldOfView;
  clone->nearClipPlane = camera->nearClipPlane;
  clone->farClipPlane = camera->farClipPlane;
  clone->backgroundColor = camera->backgroundColor;
  // One less than the game camera: drawn first, and never taken for the main camera.
  clone->depth = camera->depth - 1;
  cloneCamera = clone;
}
