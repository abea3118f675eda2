#include "engine/render/RenderSystem.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screenshot.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), renderer_(std::make_unique<NullRenderer>()) {
  hookId_ = engine_.AddHook(
      FrameStage::Render, [this] { RenderFrame(); }, kRenderHookOrder);
}

RenderSystem::~RenderSystem() { engine_.RemoveHook(hookId_); }

RenderSystem& RenderSystem::Current() { return Engine::Current().Service<RenderSystem>(); }

RenderSystem* RenderSystem::TryCurrent() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<RenderSystem>() : nullptr;
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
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
  queue_.Build(*this, Screen::width(), Screen::height(), ui_);
  if (!queue_.camera.valid && !warnedNoCamera_) {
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
