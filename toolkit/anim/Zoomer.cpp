#include "toolkit/anim/Zoomer.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace QuorvinExtra {

void Zoomer::Describe(engine::FieldList<Zoomer>& f) { f.Add("time", &Zoomer::time).Add("delay", &Zoomer::delay); }

void Zoomer::OnEnable() {
  // A pop cut short by a disable left the scale part-way: the remembered one is the real one.
  if (engine::Tweens::Kill(engine::TweenId(this)) > 0) transform().SetLocalScale(scale_);
  scale_ = transform().localScale();
  transform().SetLocalScale(engine::Vec3(0));
  running_ = true;
  engine::Tweens::Scale(transform(), scale_, time)
      .SetDelay(delay)
      .SetId(engine::TweenId(this))
      .OnStart([this] { onStart.Invoke(); })
      .OnComplete([this] {
        running_ = false;
        onComplete.Invoke();
      });
}

void Zoomer::OnDisable() {
  if (engine::Tweens::Kill(engine::TweenId(this)) > 0 || running_) transform().SetLocalScale(scale_);
  running_ = false;
}

}  // namespace QuorvinExtra
