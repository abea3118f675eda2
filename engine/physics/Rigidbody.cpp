/*
 * Wraps one Bullet body, whose origin is the centre of mass, and keeps it in line with the
 * object's transform, whose origin can lie elsewhere; comOffset_ converts between the two. While
 * inWorld_ is set, poses are read from Bullet, otherwise from the transform. Velocities, forces
 * and mass go straight to Bullet, but drag waits for UpdateDamping, a new centre of mass waits for
 * a shape rebuild, and the angular speed cap is applied by TransformSync around each step.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/assets/FieldList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::ToBt;
using bullet::ToQuat;
using bullet::ToVec3;

namespace {

// Null when there is no current engine or it has no physics world, as can happen during teardown,
// so callers must check.
PhysicsWorld* FindWorld() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<PhysicsWorld>() : nullptr;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() : empty_(std::make_unique<btEmptyShape>()) {
  // localInertia_ is inertia per kilogram, so it is multiplied by the mass here and in
  // ApplyMassProps.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, empty_.get(), ToBt(localInertia_ * mass_));
  // Friction and bounce of a plain physics material: no bounce, moderate friction.
  info.m_friction = 0.6f;
  info.m_restitution = 0;
  body_ = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() {
  if (registered_) {
    if (PhysicsWorld* w = FindWorld()) w->RemoveBody(*this);
  }
}

void Rigidbody::OnEnable() { Engine::Current().Service<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = FindWorld()) w->RemoveBody(*this);
}

void Rigidbody::NotifyModeChanged() {
  if (!registered_) return;
  if (PhysicsWorld* w = FindWorld()) w->OnBodyModeChanged(*this);
}

void Rigidbody::ApplyMassProps() {
  if (kinematic_) {
    // Zero mass takes the body out of the solver's sums (flags alone leave it there and joints drift);
    // Bullet marks a massless body static, which a kinematic one is not.
    body_->setMassProps(0, btVector3(0, 0, 0));
    body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    body_->setMassProps(mass_, ToBt(localInertia_ * mass_));
    body_->setCollisionFlags(body_->getCollisionFlags() &
                             ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
  }
  // setMassProps changes only the local inertia; the world-space tensor the solver uses has to be
  // recomputed from it.
  body_->updateInertiaTensor();
}

void Rigidbody::ApplyContinuous() {
  if (!continuous_) {
    body_->setCcdMotionThreshold(0);
    body_->setCcdSweptSphereRadius(0);
    return;
  }
  // Sweep a sphere a little smaller than the body whenever it moves more than a quarter of its size a step.
  btVector3 lo, hi;
  body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 extent = hi - lo;
  // The floor keeps the threshold above zero, which Bullet reads as continuous collision off. A
  // body 0.1 m across its thinnest axis gets a threshold of 0.025 m and a sphere radius of 0.02 m.
  const btScalar size = btMax(extent[extent.minAxis()], btScalar(0.004));
  body_->setCcdMotionThreshold(size * btScalar(0.25));
  body_->setCcdSweptSphereRadius(size * btScalar(0.2));
}

void Rigidbody::UpdateDamping(float h) {
  if (h == dampingStep_) return;
  dampingStep_ = h;
  // Bullet multiplies velocity by (1 - d)^h, so this d makes that equal 1 / (1 + drag * h). With
  // drag 1 and h 0.02, d is 1 - 1.02^-50, about 0.628, and one step keeps 0.372^0.02, about 0.980,
  // which is 1 / 1.02.
  auto factor = [h](float drag) { return 1.0f - std::pow(1.0f + drag * h, -1.0f / h); };
  body_->setDamping(factor(drag_), factor(angularDrag_));
}

void Rigidbody::SetMass(float kilograms) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(kilograms > 0) || !std::isfinite(kilograms)) {
    Log::Warning("Rigidbody on '" + gameObject().name() + "': mass " + std::to_string(kilograms) +
                 " is not a positive number; keeping " + std::to_string(mass_));
    return;
  }
  mass_ = kilograms;
  ApplyMassProps();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // Either way the body starts from rest: a kinematic body's last teleport would otherwise leave it flying.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // A body in the world is left to PhysicsWorld, which re-enters it when notified below.
  if (!inWorld_) ApplyMassProps();
  NotifyModeChanged();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  const int flags = body_->getFlags();
  // The flag stops Bullet from giving the body the world's gravity when it is added or when that
  // gravity changes; the setGravity call below makes the switch count at once.
  body_->setFlags(use ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
  PhysicsWorld* w = FindWorld();
  body_->setGravity(use && w ? ToBt(w->gravity()) : btVector3(0, 0, 0));
}

void Rigidbody::SetDrag(float perSecond) {
  drag_ = std::max(0.0f, perSecond);
  // No real step is negative, so -1 makes the next UpdateDamping recompute the factors even though
  // the step length is unchanged.
  dampingStep_ = -1;
}

void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag_ = std::max(0.0f, perSecond);
  dampingStep_ = -1;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::SetContinuousCollision(bool on) {
  continuous_ = on;
  ApplyContinuous();
}

Vec3 Rigidbody::velocity() const { return ToVec3(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
  if (!Finite(v)) {
    Log::Warning("Rigidbody on '" + gameObject().name() + "': velocity is not finite; ignored");
    return;
  }
  body_->setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const { return ToVec3(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!Finite(w)) {
    Log::Warning("Rigidbody on '" + gameObject().name() + "': angular velocity is not finite; ignored");
    return;
  }
  body_->setAngularVelocity(ToBt(w));
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  // Bullet expects the offset from the centre of mass in world axes and returns v + w x offset.
  // Spinning at 2 rad/s about z, a point 1 m along x gains 2 m/s along y.
  return ToVec3(body_->getVelocityInLocalPoint(ToBt(worldPoint - worldCenterOfMass())));
}

// Inverse of position() and rotation(). comOffset_ already includes the object's scale, so it is
// only rotated here.
void Rigidbody::BodyPoseFromTransform(Vec3& p, Quat& q) const {
  q = transform().rotation();
  p = transform().position() + q * comOffset_;
}

Vec3 Rigidbody::position() const {
  if (!inWorld_) return transform().position();
  const btTransform& t = body_->getCenterOfMassTransform();
  return ToVec3(t.getOrigin()) - ToQuat(t.getRotation()) * comOffset_;
}

Quat Rigidbody::rotation() const {
  if (!inWorld_) return transform().rotation();
  return glm::normalize(ToQuat(body_->getCenterOfMassTransform().getRotation()));
}

void Rigidbody::SetPosition(const Vec3& worldPosition) {
  transform().SetPosition(worldPosition);
  if (!inWorld_) return;
  btTransform t = body_->getCenterOfMassTransform();
  t.setOrigin(ToBt(worldPosition + ToQuat(t.getRotation()) * comOffset_));
  body_->setCenterOfMassTransform(t);
  // For a kinematic body Bullet derives velocity from the interpolation pose to the current one;
  // setting both alike keeps a teleport from producing a velocity.
  body_->setInterpolationWorldTransform(t);
}

// Turns about the object's origin, not the centre of mass. With comOffset_ (0, 1, 0), going from
// no rotation to 90 degrees about z swings the centre to (-1, 0, 0) from the origin, so the body's
// position must be set along with its rotation.
void Rigidbody::SetRotation(const Quat& worldRotation) {
  const Vec3 p = position();
  const Quat q = glm::normalize(worldRotation);
  transform().SetRotation(q);
  if (!inWorld_) return;
  const btTransform t = ToBt(p + q * comOffset_, q);
  body_->setCenterOfMassTransform(t);
  body_->setInterpolationWorldTransform(t);
}

void Rigidbody::MovePosition(const Vec3& worldPosition) {
  if (kinematic_) {
    transform().SetPosition(worldPosition);  // followed at the next step, with the velocity of the move
  } else {
    SetPosition(worldPosition);
  }
}

void Rigidbody::MoveRotation(const Quat& worldRotation) {
  if (kinematic_) {
    transform().SetRotation(worldRotation);
  } else {
    SetRotation(worldRotation);
  }
}

Vec3 Rigidbody::centerOfMass() const {
  const Vec3 s = transform().lossyScale();
  // A flattened axis divides by 1 instead of zero. Elsewhere the scale is undone: an offset of 1 m
  // at scale 2 is 0.5 in local units.
  auto safe = [](float v) { return std::abs(v) > 1e-12f ? v : 1.0f; };
  return comOffset_ / Vec3(safe(s.x), safe(s.y), safe(s.z));
}

// comOffset_ is untouched here, so centerOfMass() keeps returning the old centre until the dirty
// shape is rebuilt.
void Rigidbody::SetCenterOfMass(const Vec3& local) {
  userCom_ = local;
  autoCom_ = false;
  shapeDirty_ = true;
}

void Rigidbody::ResetCenterOfMass() {
  autoCom_ = true;
  shapeDirty_ = true;
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (inWorld_) return ToVec3(body_->getCenterOfMassPosition());
  Vec3 p;
  Quat q;
  BodyPoseFromTransform(p, q);
  return p;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode, std::optional<Vec3> worldPoint) {
  if (kinematic_) return;
  if (!Finite(force) || (worldPoint && !Finite(*worldPoint))) {
    Log::Warning("Rigidbody on '" + gameObject().name() + "': force is not finite; ignored");
    return;
  }
  btVector3 f = ToBt(force);
  // These two modes ignore mass, so it is multiplied in for Bullet to divide out again: a
  // VelocityChange of 3 on a 2 kg body becomes an impulse of 6 and adds 3 m/s.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  const bool atPoint = worldPoint.has_value();
  const btVector3 arm = atPoint ? ToBt(*worldPoint - worldCenterOfMass()) : btVector3(0, 0, 0);
  // Forces add up in Bullet until the next step integrates them; the impulse branches below change
  // the velocity immediately.
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    if (atPoint) {
      body_->applyForce(f, arm);
    } else {
      body_->applyCentralForce(f);
    }
  } else if (atPoint) {
    body_->applyImpulse(f, arm);
  } else {
    body_->applyCentralImpulse(f);
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  if (!Finite(torque)) {
    Log::Warning("Rigidbody on '" + gameObject().name() + "': torque is not finite; ignored");
    return;
  }
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    // Bypasses the inertia, which applyTorqueImpulse would divide by.
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration: the world inertia tensor times it.
      body_->updateInertiaTensor();
      body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
      break;
    }
  }
}

void Rigidbody::Describe(FieldList<Rigidbody>& f) {
  // Loaded data passes the same checks as code: a mass of 0 is refused with a warning and a
  // negative drag becomes 0.
  f.AddProperty("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .AddProperty("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
      .AddProperty("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .AddProperty("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .AddProperty("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .AddProperty("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity)
      .AddProperty("continuousCollision", &Rigidbody::continuousCollision, &Rigidbody::SetContinuousCollision);
}

}  // namespace engine
