/*
 * Registers a joint with the physics world while it is enabled and translates its public fields
 * into settings for a Bullet constraint. SetUp captures the joint frame and rest rotation from the
 * current transforms, NeedsSetUp compares the fields with the key saved at that moment, and
 * PushSettings copies anchors, limits and drives into the constraint. SetUp needs body_ to be set,
 * and PushSettings needs constraint_ as well. SetUp has to come first, or the pushed frame and
 * rest rotation are still identity.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <cmath>

#include "engine/assets/FieldList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;

namespace {

// Gives null instead of failing when the engine or its physics world does not exist, so a joint
// can be disabled or destroyed during teardown.
PhysicsWorld* FindWorld() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<PhysicsWorld>() : nullptr;
}

JointConstraint::Motion ToMotion(ConfigurableJointMotion m) {
  switch (m) {
    case ConfigurableJointMotion::Locked: return JointConstraint::Motion::Locked;
    case ConfigurableJointMotion::Limited: return JointConstraint::Motion::Limited;
    case ConfigurableJointMotion::Free: break;
  }
  return JointConstraint::Motion::Free;
}

JointConstraint::Drive ToDrive(const JointDrive& d) {
  return {std::max(0.0f, d.positionSpring), std::max(0.0f, d.positionDamper), d.maximumForce};
}

// Zero, negative, infinite and NaN scales all become 1; NaN already fails the v > 0 test.
float PositiveOr1(float v) { return v > 0 && std::isfinite(v) ? v : 1.0f; }

}  // namespace

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() {
  if (registered_) {
    if (PhysicsWorld* w = FindWorld()) w->RemoveJoint(*this);
  }
}

void ConfigurableJoint::OnEnable() { Engine::Current().Service<PhysicsWorld>().AddJoint(*this); }

void ConfigurableJoint::OnDisable() {
  if (PhysicsWorld* w = FindWorld()) w->RemoveJoint(*this);
}

void ConfigurableJoint::SetUp() {
  const Transform& t = body_->transform();
  const Quat own = t.rotation();
  Rigidbody* other = connectedBody.Get();
  const Quat connected = other ? other->transform().rotation() : Quat(1, 0, 0, 0);

  // The conjugate of a unit quaternion is its inverse, so this turns a world axis into body space,
  // where frame_ is kept.
  Vec3 x = configuredInWorldSpace ? glm::conjugate(own) * axis : axis;
  Vec3 secondary = configuredInWorldSpace ? glm::conjugate(own) * secondaryAxis : secondaryAxis;
  if (glm::length(x) < 1e-6f) {
    Log::Warning("ConfigurableJoint on '" + gameObject().name() + "': axis is zero; using (1, 0, 0)");
    x = Vec3(1, 0, 0);
  }
  x = glm::normalize(x);
  Vec3 z = glm::cross(x, secondary);
  if (glm::length(z) < 1e-6f) {
    Log::Warning("ConfigurableJoint on '" + gameObject().name() +
                 "': secondaryAxis is zero or parallel to axis; picking a perpendicular one");
    // Takes the helper axis that is clearly not parallel to x. For x = (0, 1, 0) it picks (0, 0,
    // 1), which gives z = (1, 0, 0) and y = (0, 0, 1).
    secondary = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    z = glm::cross(x, secondary);
  }
  z = glm::normalize(z);
  // The secondary axis need not be perpendicular to x, so y is rebuilt from z and x; the three
  // columns must be orthonormal for quat_cast to yield a rotation.
  const Vec3 y = glm::normalize(glm::cross(z, x));
  frame_ = glm::normalize(glm::quat_cast(Mat3(x, y, z)));
  // With the body turned 90 degrees and the connected one 30 degrees about the same axis, the rest
  // rotation is 60 degrees. Without a connected body it is the body's own world rotation.
  rest_ = glm::normalize(glm::conjugate(connected) * own);

  if (autoConfigureConnectedAnchor) {
    const Vec3 world = t.TransformPoint(anchor);
    connectedAnchor = other ? other->transform().InverseTransformPoint(world) : world;
  }
  setUp_ = true;
  // Saved last, so the key holds the connectedAnchor that was just computed.
  setUpKey_ = {other ? other->id() : ObjectId{}, anchor, connectedAnchor, axis, secondaryAxis, configuredInWorldSpace,
               autoConfigureConnectedAnchor};
}

// A destroyed connected body reads as null and so differs from the saved id, which triggers a new
// set-up against the world. connectedAnchor counts only in manual mode, because in automatic mode
// SetUp writes that field itself.
bool ConfigurableJoint::NeedsSetUp() const {
  const Rigidbody* other = connectedBody.Get();
  const SetUpKey& k = setUpKey_;
  return k.connected != (other ? other->id() : ObjectId{}) || k.anchor != anchor || k.axis != axis ||
         k.secondaryAxis != secondaryAxis || k.world != configuredInWorldSpace ||
         k.autoAnchor != autoConfigureConnectedAnchor ||
         (!autoConfigureConnectedAnchor && k.connectedAnchor != connectedAnchor);
}

void ConfigurableJoint::PushSettings(float h, float erp) {
  JointConstraint::Settings& s = constraint_->settings;
  const Rigidbody* other = connectedBody.Get();
  // Anchors go from object space to an offset from the centre of mass: anchor (0, 1, 0) at scale 2
  // with a centre offset of (0, 0.5, 0) becomes (0, 1.5, 0). Without a connected body, anchorB
  // stays a world position.
  s.anchorA = ToBt(anchor * body_->builtScale_ - body_->comOffset_);
  s.anchorB = other ? ToBt(connectedAnchor * other->builtScale_ - other->comOffset_) : ToBt(connectedAnchor);
  s.frame = ToBt(frame_);
  s.rest = ToBt(rest_);
  const float norm = glm::length(targetRotation);
  // A quaternion of almost zero length cannot be normalised, so it counts as no rotation.
  s.targetRotation = norm > 1e-6f ? ToBt(targetRotation / norm) : btQuaternion::getIdentity();
  s.targetAngularVelocity = ToBt(targetAngularVelocity);
  s.linear = {ToMotion(xMotion), ToMotion(yMotion), ToMotion(zMotion)};
  s.angular = {ToMotion(angularXMotion), ToMotion(angularYMotion), ToMotion(angularZMotion)};
  s.linearLimit = std::max(0.0f, linearLimit.limit);
  // Twist limits keep their sign because low and high are separate, while the symmetric swing
  // limits below take the magnitude, so -30 and 30 degrees mean the same.
  s.lowTwist = glm::radians(lowAngularXLimit.limit);
  s.highTwist = glm::radians(highAngularXLimit.limit);
  s.swingY = glm::radians(std::abs(angularYLimit.limit));
  s.swingZ = glm::radians(std::abs(angularZLimit.limit));
  if (rotationDriveMode == RotationDriveMode::Slerp) {
    s.drives = {ToDrive(slerpDrive), ToDrive(slerpDrive), ToDrive(slerpDrive)};
  } else {
    // The drives are ordered joint x, y, z; y and z share one setting in this mode.
    s.drives = {ToDrive(angularXDrive), ToDrive(angularYZDrive), ToDrive(angularYZDrive)};
  }
  s.massScaleA = PositiveOr1(massScale);
  s.massScaleB = PositiveOr1(connectedMassScale);
  s.timeStep = h;
  s.erp = erp;
}

void ConfigurableJoint::Describe(FieldList<ConfigurableJoint>& f) {
  using J = ConfigurableJoint;
  f.Add("connectedBody", &J::connectedBody)
      .Add("anchor", &J::anchor)
      .Add("connectedAnchor", &J::connectedAnchor)
      .Add("autoConfigureConnectedAnchor", &J::autoConfigureConnectedAnchor)
      .Add("axis", &J::axis)
      .Add("secondaryAxis", &J::secondaryAxis)
      .Add("configuredInWorldSpace", &J::configuredInWorldSpace)
      .Add("xMotion", &J::xMotion)
      .Add("yMotion", &J::yMotion)
      .Add("zMotion", &J::zMotion)
      .Add("angularXMotion", &J::angularXMotion)
      .Add("angularYMotion", &J::angularYMotion)
      .Add("angularZMotion", &J::angularZMotion)
      .Add("linearLimit", &J::linearLimit)
      .Add("lowAngularXLimit", &J::lowAngularXLimit)
      .Add("highAngularXLimit", &J::highAngularXLimit)
      .Add("angularYLimit", &J::angularYLimit)
      .Add("angularZLimit", &J::angularZLimit)
      .Add("angularXDrive", &J::angularXDrive)
      .Add("angularYZDrive", &J::angularYZDrive)
      .Add("slerpDrive", &J::slerpDrive)
      .Add("rotationDriveMode", &J::rotationDriveMode)
      .Add("targetRotation", &J::targetRotation)
      .Add("targetAngularVelocity", &J::targetAngularVelocity)
      .Add("massScale", &J::massScale)
      .Add("connectedMassScale", &J::connectedMassScale)
      .Add("enableCollision", &J::enableCollision);
}

}  // namespace engine
