#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(
      FrameStage::Update, [this] { Tick(); }, kHookOrder);
}

AnimatorSystem::~AnimatorSystem() { engine_.RemoveHook(hook_); }

void AnimatorSystem::Add(Animator& animator) {
  Ref<Animator> ref(&animator);
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimatorSystem::Remove(Animator& animator) {
  Ref<Animator> ref(&animator);
  std::erase(animators_, ref);
}

void AnimatorSystem::Tick() {
  const float dt = Time::deltaTime();
  // Evaluating runs no game code, so the list cannot change underneath; handles of animators destroyed
  // without a disable are dropped on the way.
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  for (const Ref<Animator>& a : animators_) a->Evaluate(dt);
}

}  // namespace engine
