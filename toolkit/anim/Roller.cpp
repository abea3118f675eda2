/*
 * Plays a repeating rotation as a tween sequence, which is why the per-frame step is empty.
 * Refresh stores the start angles and builds the sequence, and Revert kills it before restoring
 * them.
 */
#include "toolkit/anim/Roller.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "toolkit/anim/AnimEnums.h"

namespace QuorvinExtra {

void Roller::Describe(engine::FieldList<Roller>& f) {
  f.Inherit<QuickAnimBase>()
      .Add("angle", &Roller::angle)
      .Add("singleDuration", &Roller::singleDuration)
      .Add("interval", &Roller::interval)
      .Add("loopCount", &Roller::loopCount)
      .Add("ease", &Roller::ease);
}

void Roller::Refresh() {
  engine::Transform& t = trans();
  engine::Tweens::KillTarget(t);
  start_ = t.localEulerAngles();
  // On a disabled component only the angles are stored, as no later OnDisable would come to kill
  // the sequence.
  if (!isActiveAndEnabled()) return;
  engine::Sequence seq = engine::Tweens::NewSequence();
  seq.SetId(engine::TweenId(&t));
  seq.Append(engine::Tweens::LocalRotate(t, angle, singleDuration, engine::RotateMode::FastBeyond360)
                 .SetRelative()
                 .SetEase(ease));
  seq.AppendInterval(interval);
  // Incremental loops add up: with an angle of 90 degrees, three loops end 270 degrees from the
  // start.
  seq.SetLoops(loopCount, engine::LoopType::Incremental);
  if (realtime) seq.SetUpdate(true);
}

void Roller::Revert() {
  engine::Transform& t = trans();
  // Killed first, since a live tween would overwrite the restored angles.
  engine::Tweens::KillTarget(t);
  engine::Tweens::Kill(engine::TweenId(&t));
  t.SetLocalEulerAngles(start_);
}

}  // namespace QuorvinExtra
