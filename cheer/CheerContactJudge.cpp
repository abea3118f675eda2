/*
 * Sorts each limb contact by the rig state at that moment and turns it into a history entry plus
 * calls on the rig, the cheerleader, the touched object or the level. Solid contacts arrive in
 * OnBodypartCollision and go on to the flip and crash tests; triggers arrive in OnBodypartTrigger
 * and go on to the edible and stack tests. The tests share the cheerleader's lastJumpedIn and
 * hasCrashed_, which keep several limbs on one thing from being judged again. Entries are made
 * before the rig is changed, so they carry the state in which the contact happened.
 */
#include "cheer/CheerContactJudge.h"

#include <utility>

#include "cheer/CheerBodypart.h"
#include "cheer/CheerRules.h"
#include "cheer/Cheerleader.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/Level.h"
#include "game/LevelEvents.h"
#include "game/LevelRoot.h"
#include "game/StackLocator.h"
#include "objects/EdibleObject.h"
#include "objects/FakeGround.h"
#include "objects/Ground.h"
#include "objects/TrackObject.h"

using QuorvinExtra::PartType;

namespace {

// The component of type T on `go` or one of its ancestors.
template <class T>
T* FindAbove(engine::GameObject* go) {
  // Null in gives null out, so callers can pass a contact's object unchecked and test only the
  // result.
  return go ? go->GetComponentInParent<T>(true) : nullptr;
}

}  // namespace

CheerContactJudge::CollisionHistoryData CheerContactJudge::Entry(CheerBodypart& part) const {
  CollisionHistoryData h;
  h.bodypart = &part;
  h.rigState = cheer_.rigState();
  return h;
}

void CheerContactJudge::AddHistory(CollisionHistoryData entry) { collisionHistories_.push_back(std::move(entry)); }

void CheerContactJudge::OnBodypartCollision(CheerBodypart& part, const engine::Collision& collision) {
  if (!cheer_.hasBegun_) return;
  const CheerRig::State s = cheer_.rigState();
  if (s == CheerRig::State::Idle || s == CheerRig::State::Running || s == CheerRig::State::Stacked) return;
  if (const LevelRoot* root = cheer_.levelRoot.Get(); root && root->isCrashed()) return;
  // Until the flip is secured, ground and device contacts are dropped, though the crash test below
  // still runs.
  if (s == CheerRig::State::Flipping && cheer_.rig && cheer_.rig->flipSecured()) FlippingContact(part, collision);
  // Read again: a fall just now still lets her crash into the stack.
  const CheerRig::State now = cheer_.rigState();
  if (now == CheerRig::State::Fallen || now == CheerRig::State::Flipping) CrashContact(part, collision);
}

bool CheerContactJudge::FlippingContact(CheerBodypart& part, const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  // Arms may touch the ground without ending the flip; they go straight on to the device test.
  if (part.type() != PartType::Arms) {
    engine::Component* ground = FindAbove<Ground>(other);
    if (!ground) ground = FindAbove<FakeGround>(other);
    if (ground) {
      CollisionHistoryData h = Entry(part);
      h.groundObject = ground;
      h.isFall = true;
      AddHistory(std::move(h));
      if (collision.contactCount() > 0) {
        cheer_.DoThumpGroundEffect(collision.GetContact(0).point);
      } else {
        cheer_.DoThumpGroundEffect();
      }
      if (cheer_.rig) cheer_.rig->OnFlipBroken();
      cheer_.OnFallen();
      return true;
    }
  }
  TrackObject* track = FindAbove<TrackObject>(other);
  // The device last judged is ignored, so further limbs hitting it cannot enter it or fail on it
  // again.
  if (!track || track == cheer_.lastJumpedIn.Get()) return false;
  CollisionHistoryData h = Entry(part);
  h.hitObject = track;
  // A skip leaves lastJumpedIn alone, so a later limb can still enter this device or fall from it.
  if (track->SkipCollisionFrom(part)) {
    h.isSkipped = true;
    AddHistory(std::move(h));
    return false;
  }
  cheer_.lastJumpedIn = track;
  if (track->AllowJumpInFrom(part)) {
    AddHistory(std::move(h));
    if (cheer_.rig) {
      cheer_.rig->ConcludeFlipJump();
      cheer_.rig->OnJumpIn(*track);
    }
    track->OnJumpIn(cheer_);
    return true;
  }
  h.isFall = true;
  AddHistory(std::move(h));
  track->OnBadJumpIn(cheer_);
  if (cheer_.rig) cheer_.rig->OnFlipBroken();
  cheer_.OnFallen();
  return true;
}

bool CheerContactJudge::CrashContact(CheerBodypart& part, const engine::Collision& collision) {
  if (cheer_.hasCrashed_) return false;
  Cheerleader* other = FindAbove<Cheerleader>(collision.gameObject());
  if (!other || other == &cheer_ || !other->isStacked()) return false;
  // Latched before the level is told, so further limbs touching the stack report no second crash.
  cheer_.hasCrashed_ = true;
  CollisionHistoryData h = Entry(part);
  h.hitObject = other;
  h.isCrash = true;
  AddHistory(std::move(h));
  if (LevelRoot* r = cheer_.levelRoot.Get()) r->OnCheerStackCrash(cheer_, *other);
  return true;
}

void CheerContactJudge::OnBodypartTrigger(CheerBodypart& part, engine::Collider& collider) {
  if (!cheer_.hasBegun_) return;
  // An eaten collectible ends the handling, so that trigger is not tried as a stack landing too.
  if (cheer_.rigState() != CheerRig::State::Stacked && EdibleTest(part, collider)) return;
  if (cheer_.rigState() == CheerRig::State::Flipping && cheer_.rig && cheer_.rig->flipSecured())
    StackTest(part, collider);
}

bool CheerContactJudge::EdibleTest(CheerBodypart& part, engine::Collider& collider) {
  EdibleObject* edible = FindAbove<EdibleObject>(&collider.gameObject());
  if (!edible || edible->IsEaten()) return false;
  CollisionHistoryData h = Entry(part);
  h.hitObject = edible;
  AddHistory(std::move(h));
  LevelEvents::Of().cheerAte.Invoke(cheer_, *edible);
  return true;
}

void CheerContactJudge::StackTest(CheerBodypart& part, engine::Collider& collider) {
  const LevelRoot* root = cheer_.levelRoot.Get();
  const bool bonus = root && root->levelType == Level::Type::Bonus;
  engine::Vec3 facing = cheer_.hipForwardLocator ? cheer_.hipForwardLocator->forward() : cheer_.transform().forward();
  // Without x only the pitch in the YZ plane counts: facing (0, 0, 1) gives 0 degrees, and
  // straight up or down gives 90 in size.
  facing.x = 0;
  const float angle = engine::math::SignedAngle(engine::Vec3(0, 0, 1), facing, engine::Vec3(1, 0, 0));
  // Judged before anything is recorded, so a refused landing leaves no entry and another limb may
  // still succeed. Without a level root, level 0 and no bonus are assumed.
  if (!CheerRules::AcceptsLanding(root ? root->levelIndex : 0, bonus, angle,
                                  cheer_.rig ? cheer_.rig->flipCurlRatio() : 0, part.type()))
    return;
  StackLocator* locator = FindAbove<StackLocator>(&collider.gameObject());
  if (!locator) return;
  CollisionHistoryData h = Entry(part);
  h.isStack = true;
  AddHistory(std::move(h));
  if (cheer_.rig) cheer_.rig->ConcludeFlipJump();
  cheer_.DoStack(*locator);
}
