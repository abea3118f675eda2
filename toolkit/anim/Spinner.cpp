/*
 * Rotates the target each frame by axis times speed times the time step: 1.5 degrees for speed 90
 * at 60 frames per second.
 */
#include "toolkit/anim/Spinner.h"

#include "toolkit/anim/AnimEnums.h"

namespace QuorvinExtra {

void Spinner::Describe(engine::FieldList<Spinner>& f) {
  f.Inherit<QuickAnimBase>().Add("axis", &Spinner::axis).Add("speed", &Spinner::speed).Add("space", &Spinner::space);
}

void Spinner::DoAnim() { trans().Rotate(axis * (speed * FrameTime()), space); }

}  // namespace QuorvinExtra
