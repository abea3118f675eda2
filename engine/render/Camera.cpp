/*
 * Picks the rendering camera and converts points between the world, the viewport and screen
 * pixels. World points go through the view matrix and then the projection; the way back is
 * computed directly from the field of view instead of inverting matrices. Enabling or disabling a
 * camera adds it to or removes it from the list that main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/FieldList.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main() {
  RenderSystem* rs = RenderSystem::TryCurrent();
  if (!rs) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : rs->cameras().items()) {
    // Strictly greater, so among equal depths the camera earlier in the list stays chosen.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

float Camera::ScreenAspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Mat4 Camera::viewMatrix() const {
  // The camera's pose without its scale: a scaled camera object must not squash the picture.
  const Transform& t = transform();
  Mat4 pose = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  float nearZ = std::max(nearClipPlane, 1e-4f);
  // Equal planes would make the projection divide by zero, so far is raised when it does not
  // exceed near.
  float farZ = std::max(farClipPlane, nearZ + 1e-3f);
  // Left-handed: camera-space +z maps into the screen, exactly what GL's clip space expects.
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearZ, farZ);
}

Mat4 Camera::viewProjectionMatrix() const { return projectionMatrix(ScreenAspect()) * viewMatrix(); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec4 view = viewMatrix() * Vec4(world, 1);
  Vec4 clip = projectionMatrix(ScreenAspect()) * view;
  // Points in the camera's own plane have w near 0; the substitute keeps the division finite.
  // Behind the camera w is negative and mirrors x and y, so callers need the sign of z.
  float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  float aspect = ScreenAspect();
  float ndcX = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
  float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
  // At depth z the view reaches tanHalf * z from centre to top, and aspect times that to the side.
  // With a 90 degree field and aspect 2, the right edge at z = 10 gives x = 20.
  Vec3 local(ndcX * tanHalf * aspect * screen.z, ndcY * tanHalf * screen.z, screen.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

void Camera::OnEnable() { RenderSystem::Current().cameras().Add(this); }

void Camera::OnDisable() { RenderSystem::Current().cameras().Remove(this); }

void Camera::Describe(FieldList<Camera>& f) {
  f.Add("fieldOfView", &Camera::fieldOfView)
      .Add("nearClipPlane", &Camera::nearClipPlane)
      .Add("farClipPlane", &Camera::farClipPlane)
      .Add("backgroundColor", &Camera::backgroundColor)
      .Add("depth", &Camera::depth);
}

}  // namespace engine
