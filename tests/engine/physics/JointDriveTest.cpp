// Implicit joint drives: a slerp drive holding a limb at a target under gravity, a loose drive letting it
// sag, and a world-anchored damper drive used as an angular-velocity motor.

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using JointDriveTest = PhysicsFixture;

// The game's joint-target formula: the target rotation that makes the drive bring the limb's local
// rotation to `wanted`, given its local rotation `start` when the joint was set up.
Quat TargetFor(const ConfigurableJoint& joint, const Quat& wanted, const Quat& start) {
  const Vec3 right = joint.axis;
  const Vec3 forward = glm::normalize(glm::cross(joint.axis, joint.secondaryAxis));
  const Vec3 up = glm::normalize(glm::cross(forward, right));
  const Quat w = math::LookRotation(forward, up);
  return glm::inverse(w) * glm::inverse(wanted) * start * w;
}

struct Limb {
  Rigidbody* body;
  ConfigurableJoint* joint;
};

// An upper arm welded to the world and a limb hanging off its end, held out horizontally along +x.
Limb ArmWithLimb(float limbMass, float limbLength, const JointDrive& drive) {
  GameObject* arm = GameObject::Create("Arm");
  arm->transform().SetPosition(Vec3(0, 2, 0));
  arm->AddComponent<CapsuleCollider>(0.04f, 0.3f, 0)->center = Vec3(0.15f, 0, 0);
  Rigidbody* armBody = arm->AddComponent<Rigidbody>();
  armBody->SetMass(0.3f);
  auto* weld = arm->AddComponent<ConfigurableJoint>();
  weld->xMotion = weld->yMotion = weld->zMotion = ConfigurableJointMotion::Locked;
  weld->angularXMotion = weld->angularYMotion = weld->angularZMotion = ConfigurableJointMotion::Locked;

  GameObject* limb = GameObject::Create("Limb", &arm->transform());
  limb->transform().SetLocalPosition(Vec3(0.3f, 0, 0));
  limb->AddComponent<BoxCollider>(Vec3(limbLength, 0.04f, 0.06f))->center = Vec3(limbLength / 2, 0, 0);
  Rigidbody* body = limb->AddComponent<Rigidbody>();
  body->SetMass(limbMass);
  auto* joint = limb->AddComponent<ConfigurableJoint>();
  joint->connectedBody = armBody;
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  joint->rotationDriveMode = RotationDriveMode::Slerp;
  joint->slerpDrive = drive;
  return {body, joint};
}

struct DriveCase {
  const char* name;
  float mass;                // kg
  float length;              // m
  float maxSagDegrees;       // stiff drive: error allowed at the target (a perfect spring: 0.02 and 0.21)
  float minLooseSagDegrees;  // loose drive: at least this far below it
};

class SlerpDriveTest : public PhysicsFixture, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(SlerpDriveTest, StiffDriveReachesAndHoldsSixtyDegreesLooseDriveSags) {
  const DriveCase& c = GetParam();
  const Quat wanted = math::AngleAxis(60, Vec3(0, 0, 1));  // limb raised 60 degrees
  Limb stiff = ArmWithLimb(c.mass, c.length, JointDrive{100, 5, 9999});
  stiff.joint->targetRotation = TargetFor(*stiff.joint, wanted, stiff.body->transform().localRotation());
  Step(100);
  const float error = math::Angle(stiff.body->transform().localRotation(), wanted);
  EXPECT_LT(error, c.maxSagDegrees) << c.name;

  // Held still: over another second the pose moves by hardly anything and nothing shakes.
  float lo = error, hi = error, fastest = 0;
  for (int i = 0; i < 50; ++i) {
    Step();
    const float e = math::Angle(stiff.body->transform().localRotation(), wanted);
    lo = std::min(lo, e);
    hi = std::max(hi, e);
    fastest = std::max(fastest, glm::length(stiff.body->angularVelocity()));
  }
  EXPECT_LT(hi - lo, 0.05f) << c.name;
  EXPECT_LT(fastest, 0.02f) << c.name;
  EXPECT_LT(glm::length(stiff.body->transform().position() - Vec3(0.3f, 2, 0)), 0.002f) << "the joint holds together";

  DestroyImmediate(&stiff.body->transform().parent()->gameObject());
  Limb loose = ArmWithLimb(c.mass, c.length, JointDrive{0.25f, 0.25f, 9999});
  loose.joint->targetRotation = TargetFor(*loose.joint, wanted, loose.body->transform().localRotation());
  Step(250);
  const Vec3 tip = loose.body->transform().TransformPoint(Vec3(c.length, 0, 0));
  const float raised = glm::degrees(std::atan2(tip.y - 2.0f, tip.x - 0.3f));
  EXPECT_LT(raised, 60.0f - c.minLooseSagDegrees) << c.name << ": the loose drive lets gravity win";
  EXPECT_LT(glm::length(loose.body->angularVelocity()), 0.05f) << c.name << ": and settles";
}

INSTANTIATE_TEST_SUITE_P(Limbs, SlerpDriveTest,
                         ::testing::Values(DriveCase{"hand", 0.08f, 0.12f, 0.5f, 5.0f},
                                           DriveCase{"forearm", 0.5f, 0.3f, 1.0f, 60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointDriveTest, WorldDamperDriveSpinsAFreeBodyTowardsTheTargetRate) {
  for (float damper : {10.0f, 0.05f}) {
    GameObject* go = GameObject::Create("Hip");
    go->transform().SetPosition(Vec3(0, 50, 0));
    go->AddComponent<BoxCollider>(Vec3(0.4f, 0.4f, 0.4f));
    Rigidbody* hip = go->AddComponent<Rigidbody>();
    hip->SetAngularDrag(0);
    auto* motor = go->AddComponent<ConfigurableJoint>();  // no connected body, every motion free
    motor->angularYZDrive = JointDrive{0, damper, std::numeric_limits<float>::max()};
    motor->targetAngularVelocity = Vec3(0, 0, -5);

    float previous = 0;
    for (int i = 0; i < 100; ++i) {
      Step();
      const Vec3 w = hip->angularVelocity();
      ASSERT_LE(w.z, previous + 1e-4f) << "damper " << damper << ": speeds up steadily";
      ASSERT_GE(w.z, -5.0f - 1e-3f) << "damper " << damper << ": never past the target";
      ASSERT_NEAR(w.x, 0, 1e-4f);
      ASSERT_NEAR(w.y, 0, 1e-4f);
      previous = w.z;
    }
    // I = 0.027 kg m²: the weak damper's time constant is about half a second.
    EXPECT_NEAR(previous, -5.0f, damper > 1 ? 0.01f : 0.2f) << "damper " << damper;
    EXPECT_LT(hip->velocity().y, -15.0f) << "it still falls freely: no linear rows";

    // A velocity change on top of the motor adds exactly its amount, then the drive pulls back.
    hip->AddTorque(Vec3(0, 0, -1), ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(hip->angularVelocity().z, previous - 1.0f);
    Step(50);
    EXPECT_NEAR(hip->angularVelocity().z, -5.0f, damper > 1 ? 0.01f : 0.3f) << "damper " << damper;
    DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace engine::test
