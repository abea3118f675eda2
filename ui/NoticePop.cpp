/*
 * Sets a notice's title and plays its pop as one tween sequence, which a later call finds by its
 * id.
 */
#include "ui/NoticePop.h"

#include <utility>

#include "engine/tween/Tweens.h"

namespace notice_pop {

void SetTitle(QuorvinExtra::TextSetter* title, const std::optional<std::string>& words, engine::Color color) {
  if (!title) return;
  if (words) {
    title->Set(*words);
  } else {
    title->Set(nullptr);
  }
  if (engine::Text* text = title->text()) text->color = color;
}

void Play(engine::GameObject& owner, engine::TweenId id, engine::RectTransform* notice, const Timing& timing,
          engine::TweenCallback done) {
  // Killing comes before the null check, so a call without a notice still stops a running pop.
  engine::Tweens::Kill(id);
  if (!notice) return;
  notice->gameObject().SetActive(true);
  engine::Transform& t = notice->transform();
  t.SetLocalScale(engine::Vec3(0));
  engine::Sequence s = engine::Tweens::NewSequence().SetId(id).SetTarget(&owner);
  // With times of 0.2, 1 and 0.3, done runs 1.5 seconds in; the notice is then still active at
  // scale 0, so deactivating it is left to done.
  s.Append(engine::Tweens::Scale(t, 1.0f, timing.inTime).SetEase(timing.inCurve))
      .AppendInterval(timing.waitTime)
      .Append(engine::Tweens::Scale(t, 0.0f, timing.outTime).SetEase(timing.outCurve))
      .AppendCallback(std::move(done));
}

}  // namespace notice_pop
