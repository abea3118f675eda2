#include "objects/TrackObject.h"

#include "engine/core/GameObject.h"

engine::Vec3 TrackObject::JumpIn() const { return transform().TransformPoint(localJumpIn); }
