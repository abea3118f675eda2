/*
 * Maps the aim point to world space and passes a jump-in through the virtual ThrowAway, so
 * overrides apply.
 */
#include "objects/TrackObject.h"

#include "cheer/Cheerleader.h"
#include "engine/core/GameObject.h"

engine::Vec3 TrackObject::JumpIn() const { return transform().TransformPoint(localJumpIn); }

void TrackObject::OnJumpIn(Cheerleader& cheer) { ThrowAway(cheer); }

void TrackObject::ThrowAway(Cheerleader& cheer) { cheer.OnThrownAway(*this); }
