#pragma once
// Base of the jump devices on a level's track (trampolines, swing bars): where a cheerleader is aimed,
// and which of her limbs the device ignores or accepts.

#include "engine/assets/FieldList.h"
#include "engine/math/Types.h"
#include "game/LevelObject.h"

class CheerBodypart;
class Cheerleader;

class TrackObject : public LevelObject {
 public:
  /// The point a cheerleader is aimed at, in the object's local space (one unit above its origin).
  engine::Vec3 localJumpIn{0, 1, 0};

  /// localJumpIn in world space (position, rotation and scale of the object).
  engine::Vec3 JumpIn() const;
  /// Where she leaves the device: the same point.
  engine::Vec3 JumpOut() const { return JumpIn(); }

  /// She jumped in; the base device throws her on at once.
  virtual void OnJumpIn(Cheerleader& cheer);
  /// She hit the device with a limb it does not accept.
  virtual void OnBadJumpIn(Cheerleader&) {}
  /// Releases her into the next flip jump (the rig launches her).
  virtual void ThrowAway(Cheerleader& cheer);
  /// Whether a contact by this limb is ignored.
  virtual bool SkipCollisionFrom(const CheerBodypart&) const { return false; }
  /// Whether a contact by this limb is a valid jump-in.
  virtual bool AllowJumpInFrom(const CheerBodypart&) const { return true; }

  static void Describe(engine::FieldList<TrackObject>& f) { f.Add("localJumpIn", &TrackObject::localJumpIn); }
};
