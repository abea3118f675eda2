#include "cheer/CheerBodypart.h"

#include "cheer/CheerRig.h"
#include "cheer/CheerSub.h"
#include "cheer/Cheerleader.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/AnimatorWrapper.h"
#include "toolkit/ragdoll/PartNameUtils.h"

void CheerBodypart::Describe(engine::FieldList<CheerBodypart>& f) { f.Inherit<QuorvinExtra::Bodypart>(); }

Cheerleader* CheerBodypart::cheer() { return CheerSub::FindCheer(*this, _cheer); }

QuorvinExtra::PartType CheerBodypart::type() const { return QuorvinExtra::PartNameUtils::Type(partName); }

void CheerBodypart::OnCollisionEnter(const engine::Collision& collision) {
  if (Cheerleader* c = cheer()) c->contacts().OnBodypartCollision(*this, collision);
}

void CheerBodypart::OnTriggerEnter(engine::Collider& other) {
  if (Cheerleader* c = cheer()) c->contacts().OnBodypartTrigger(*this, other);
}

void CheerBodypart::FixedUpdate() {
  // The animator teleports the limbs every frame while she stands and runs; without this the bodies would
  // gather gravity speed underneath the animation and hit the ground ever harder.
  Cheerleader* c = cheer();
  engine::Rigidbody* body = rb.Get();
  if (!c || !body || body->isKinematic() || !c->skipPhysics()) return;
  const CheerRig* rig = c->rig.Get();
  const engine::Animator* animator = rig && rig->anim ? rig->anim->animator.Get() : nullptr;
  if (!animator || !animator->enabled()) return;
  body->SetVelocity(engine::Vec3(0));
  body->SetAngularVelocity(engine::Vec3(0));
}
