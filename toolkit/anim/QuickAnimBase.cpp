#include "toolkit/anim/QuickAnimBase.h"

#include "engine/time/Time.h"

namespace QuorvinExtra {

void QuickAnimBase::Describe(engine::FieldList<QuickAnimBase>& f) {
  f.Add("target", &QuickAnimBase::target)
      .Add("realtime", &QuickAnimBase::realtime)
      .Add("easeCurve", &QuickAnimBase::easeCurve);
}

void QuickAnimBase::TurnOn() {
  SetEnabled(true);
  Refresh();
}

void QuickAnimBase::TurnOff(bool revert) {
  if (revert) Revert();
  // Reverting twice is harmless: the disable puts back the same start state.
  SetEnabled(false);
}

float QuickAnimBase::FrameTime() const {
  return realtime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

}  // namespace QuorvinExtra
