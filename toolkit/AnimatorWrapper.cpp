/*
 * Turns names into hashes and passes calls on to the animator. Play and SetFloat go through the
 * hash cache, and DoFloat builds a tween whose steps call SetFloat. Calls made without an animator
 * do nothing.
 */
#include "toolkit/AnimatorWrapper.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace QuorvinExtra {

void AnimatorWrapper::Describe(engine::FieldList<AnimatorWrapper>& f) { f.Add("animator", &AnimatorWrapper::animator); }

void AnimatorWrapper::Awake() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
}

void AnimatorWrapper::Play(std::string_view state) {
  if (engine::Animator* a = animator.Get()) a->Play(GetHash(state));
}

std::optional<engine::Tween> AnimatorWrapper::DoFloat(std::string_view name, std::optional<float> from, float to,
                                                      float duration) {
  engine::Animator* a = animator.Get();
  if (!a) return std::nullopt;
  const int hash = GetHash(name);
  // Read when the tween is made, not when it first steps.
  const float start = from ? *from : a->GetFloat(hash);
  engine::Ref<engine::Animator> target = a;
  // The steps run after this call has returned, so the name is copied out of the view, and the
  // animator is held through a Ref that is tested at each step.
  engine::Tween t = engine::Tweens::Float(start, to, duration, [this, target, name = std::string(name)](float v) {
    if (target) SetFloat(name, v);
  });
  t.SetId(engine::TweenId(a)).SetTarget(&a->gameObject());
  return t;
}

void AnimatorWrapper::SetFloat(std::string_view fl, float val) {
  if (engine::Animator* a = animator.Get()) a->SetFloat(GetHash(fl), val);
}

int AnimatorWrapper::GetHash(std::string_view s) {
  auto it = animHashDict_.find(std::string(s));
  if (it != animHashDict_.end()) return it->second;
  const int h = engine::Animator::StringToHash(s);
  animHashDict_.emplace(std::string(s), h);
  return h;
}

}  // namespace QuorvinExtra
