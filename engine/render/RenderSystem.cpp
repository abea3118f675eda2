#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screenshot.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), renderer_(std::make_unique<NullRenderer>()) {
  hookId_ = engine_.AddHook(
      FrameStage::Render, [this] { RenderFrame(); }, kRenderHookOrder);
  // Around every fixed step: before the physics, and after the tweens that run with it.
  stepBeginHook_ = engine_.AddHook(
      FrameStage::PhysicsStep, [this] { BeginFixedStep(); }, -1000);
  stepEndHook_ = engine_.AddHook(
      FrameStage::FixedTweens, [this] { EndFixedStep(); }, 1000);
}

RenderSystem::~RenderSystem() {
  engine_.RemoveHook(hookId_);
  engine_.RemoveHook(stepBeginHook_);
  engine_.RemoveHook(stepEndHook_);
}

const Camera* RenderSystem::mainCamera() const {
  const Camera* cam = nullptr;
  for (const Camera* c : cameras_.items()) {
    if (!cam || c->depth > cam->depth) cam = c;
  }
  return cam;
}

void RenderSystem::BeginFixedStep() {
  // Moved since the last step by anything but the fixed steps (a cut, a per-frame follow): start afresh,
  // so the drawing never sweeps across the cut.
  CameraSteps& s = cameraSteps_;
  const Camera* cam = mainCamera();
  if (!cam || cam != s.camera || !s.known) {
    s.known = false;
    return;
  }
  const Transform& t = cam->transform();
  if (t.position() != s.currentPosition || t.rotation() != s.currentRotation) {
    s.currentPosition = t.position();
    s.currentRotation = t.rotation();
  }
}

void RenderSystem::EndFixedStep() {
  CameraSteps& s = cameraSteps_;
  const Camera* cam = mainCamera();
  if (!cam) {
    s = CameraSteps{};
    return;
  }
  const Transform& t = cam->transform();
  const bool fresh = !s.known || cam != s.camera;
  s.previousPosition = fresh ? t.position() : s.currentPosition;
  s.previousRotation = fresh ? t.rotation() : s.currentRotation;
  s.currentPosition = t.position();
  s.currentRotation = t.rotation();
  s.camera = cam;
  s.known = true;
}

void RenderSystem::CameraDrawPose(const Camera& camera, Vec3& position, Quat& rotation) const {
  const Transform& t = camera.transform();
  position = t.position();
  rotation = t.rotation();
  const CameraSteps& s = cameraSteps_;
  const TimeState& time = engine_.time();
  if (&camera != s.camera || !s.known || !(time.fixedDeltaTime > 0)) return;
  if (position != s.currentPosition || rotation != s.currentRotation) return;  // moved since its last step
  const float alpha = std::clamp(static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime), 0.0f, 1.0f);
  position = glm::mix(s.previousPosition, s.currentPosition, alpha);
  rotation = glm::slerp(s.previousRotation, s.currentRotation, alpha);
}

RenderSystem& RenderSystem::Current() { return Engine::Current().Service<RenderSystem>(); }

RenderSystem* RenderSystem::TryCurrent() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<RenderSystem>() : nullptr;
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  if (!renderer) {
    // A window hands its renderer back as it closes (its GL objects must go before the context): the
    // normal end of a windowed run, said as such rather than as a missing renderer.
    const std::string was = renderer_->Describe();
    renderer_ = std::make_unique<NullRenderer>();
    if (was != renderer_->Describe()) Log::Info("Render: renderer released with its window (" + was + ")");
    return;
  }
  renderer_ = std::move(renderer);
  Log::Info("Render: renderer is " + renderer_->Describe());
}

void RenderSystem::SubmitUi(const UiDrawList& list) {
  // Appended into one list so the renderer uploads the frame's UI in a single buffer. The vectors keep
  // their capacity across frames: a steady UI costs no allocation.
  const uint32_t baseVertex = static_cast<uint32_t>(ui_.vertices.size());
  const uint32_t baseIndex = static_cast<uint32_t>(ui_.indices.size());
  ui_.vertices.insert(ui_.vertices.end(), list.vertices.begin(), list.vertices.end());
  for (uint32_t i : list.indices) ui_.indices.push_back(i + baseVertex);
  for (const UiDrawCommand& c : list.commands) {
    if (c.firstIndex + c.indexCount > list.indices.size()) {
      Log::Error("Render: a UI draw command reaches past its index list; the command is dropped");
      continue;
    }
    ui_.commands.push_back({c.texture, c.firstIndex + baseIndex, c.indexCount});
  }
}

void RenderSystem::RequestScreenshot(std::string path) {
  screenshotPath_ = std::move(path);
  screenshotWritten_ = false;
}

void RenderSystem::RenderFrame() {
  if (!collectsThisFrame()) {
    ui_.Clear();
    return;
  }
  queue_.Build(*this, Screen::width(), Screen::height(), ui_);
  // A scene of UI alone (a splash) needs no camera; meshes without one are never seen.
  const bool unseen = !meshRenderers_.items().empty() || !skinned_.items().empty();
  if (!queue_.camera.valid && unseen && !warnedNoCamera_) {
    Log::Warning("Render: no enabled Camera in the scene; only the UI is drawn");
    warnedNoCamera_ = true;
  }
  stats_ = queue_.stats;
  renderer_->Render(queue_, stats_);
  if (!screenshotPath_.empty()) {
    if (renderer_->Capture(screenshot_)) {
      screenshotWritten_ = Screenshot::SavePng(screenshot_, screenshotPath_);
    } else {
      Log::Error("Render: screenshot '" + screenshotPath_ + "' not written: the " + renderer_->Describe() +
                 " renderer has no pixels (open a window, or run offscreen)");
    }
    screenshotPath_.clear();
  }
  ui_.Clear();
}

}  // namespace engine
