#include "engine/physics/TransformSync.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;
using bullet::ToQuat;
using bullet::ToVec3;

namespace {

// A kinematic body moved this far in one step was placed, not moved: it gets no velocity from it, so it
// does not hit what it lands next to at hundreds of metres per second.
bool IsJump(const btTransform& from, const btTransform& to, btScalar h) {
  const btScalar kMaxSpeed = 50;  // m/s, and rad/s for turns
  if ((to.getOrigin() - from.getOrigin()).length() > kMaxSpeed * h) return true;
  return from.getRotation().angleShortestPath(to.getRotation()) > kMaxSpeed * h;
}

}  // namespace

void TransformSync::Place(btCollisionWorld& world, Collider& collider) {
  const Transform& t = collider.transform();
  collider.object_->setWorldTransform(ToBt(t.TransformPoint(collider.center), t.rotation()));
  if (collider.inWorld_) world.updateSingleAabb(collider.object_.get());
}

void TransformSync::BeforeStep(btCollisionWorld& world, const std::vector<Rigidbody*>& bodies,
                               const std::vector<Collider*>& colliders, float h) {
  for (Collider* c : colliders) {
    if (!c->inWorld_) continue;
    const bool moved = c->transform().hasChanged;
    if (c->attached_ || moved) Place(world, *c);
    if (c->attached_ || !c->builtTrigger_) continue;
    // A trigger of its own sleeps once a step has tested it where it stands. Bullet skips a pair of two
    // sleepers and keeps its manifold, which is what testing it again would give (neither moved): a
    // kinematic body resting inside it stays inside. Whatever moves wakes, and so does the trigger.
    btCollisionObject& o = *c->object_;
    if (moved || c->untested_) {
      c->untested_ = false;
      if (o.getActivationState() == ISLAND_SLEEPING) o.forceActivationState(DISABLE_DEACTIVATION);
    } else if (o.getActivationState() != ISLAND_SLEEPING) {
      o.forceActivationState(ISLAND_SLEEPING);
    }
  }
  for (Rigidbody* b : bodies) {
    if (!b->inWorld_) continue;
    btRigidBody& rb = *b->body_;
    if (b->kinematic_) {
      // An idle kinematic body sleeps: Bullet then skips its velocity and bounds each step. It may only
      // doze off once a step has found it still (zero velocity), and wakes as soon as it moves.
      if (b->transform().hasChanged) {
        if (rb.getActivationState() == ISLAND_SLEEPING) rb.forceActivationState(DISABLE_DEACTIVATION);
      } else if (rb.getActivationState() != ISLAND_SLEEPING && rb.getLinearVelocity().isZero() &&
                 rb.getAngularVelocity().isZero()) {
        rb.forceActivationState(ISLAND_SLEEPING);
      }
    }
    if (b->transform().hasChanged) {
      // Kinematic: Bullet derives its velocity from the previous pose when it steps. Simulated: someone
      // else moved it, a teleport that keeps the velocity.
      Vec3 p;
      Quat q;
      b->BodyPoseFromTransform(p, q);
      const btTransform pose = ToBt(p, q);
      rb.setCenterOfMassTransform(pose);
      if (!b->kinematic_ || IsJump(rb.getInterpolationWorldTransform(), pose, h))
        rb.setInterpolationWorldTransform(pose);
    }
    if (!b->kinematic_) {
      const btVector3 w = rb.getAngularVelocity();
      const btScalar speed = w.length();
      if (speed > b->maxAngularVelocity_) rb.setAngularVelocity(w * (b->maxAngularVelocity_ / speed));
    }
    b->preStepVelocity_ = ToVec3(rb.getLinearVelocity());
  }
  for (Collider* c : colliders) {
    if (c->inWorld_) c->transform().hasChanged = false;
  }
  for (Rigidbody* b : bodies) {
    if (b->inWorld_) b->transform().hasChanged = false;
  }
}

void TransformSync::AfterStep(const std::vector<Rigidbody*>& parentsFirst) {
  for (Rigidbody* b : parentsFirst) {
    if (!b->inWorld_ || b->kinematic_) continue;
    btRigidBody& rb = *b->body_;
    const btTransform& t = rb.getCenterOfMassTransform();
    const Quat q = glm::normalize(ToQuat(t.getRotation()));
    b->transform().SetPositionAndRotation(ToVec3(t.getOrigin()) - q * b->comOffset_, q);
    const btVector3 w = rb.getAngularVelocity();
    const btScalar speed = w.length();
    if (speed > b->maxAngularVelocity_) rb.setAngularVelocity(w * (b->maxAngularVelocity_ / speed));
  }
  // Only now: writing a parent marks its children changed, and those were written by us too.
  for (Rigidbody* b : parentsFirst) {
    if (b->inWorld_ && !b->kinematic_) b->transform().hasChanged = false;
  }
}

}  // namespace engine
