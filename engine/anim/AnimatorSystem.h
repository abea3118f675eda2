#pragma once
// Steps every enabled Animator once a frame, right after the components' Update pass (FrameStage::Update):
// state changes made in Update show the same frame, and LateUpdate code (cameras, attachments, the
// ragdoll's follow-up) sees the finished pose. Tween-driven parameters (written in the Tweens stage)
// take effect the next frame.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineService {
 public:
  /// Order of the hook within FrameStage::Update.
  static constexpr int kHookOrder = 0;

  /// Hooks into the engine's frame.
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  /// Starts stepping an animator (its OnEnable calls this).
  void Add(Animator& animator);
  /// Stops stepping an animator (its OnDisable calls this).
  void Remove(Animator& animator);
  /// Number of animators stepped each frame.
  int count() const { return static_cast<int>(animators_.size()); }

 private:
  void Tick();

  Engine& engine_;
  int hook_ = 0;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
