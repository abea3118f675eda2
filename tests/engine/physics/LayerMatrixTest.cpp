// The layer collision matrix: limbs of one ragdoll share a layer that ignores itself, so they pass through
// each other while still meeting everything else.

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// Runs one scene under several layer settings and reads the outcome from contact logs and from the
// distance between two legs. Each case says whether the limb layer is made to ignore itself and
// whether the legs should then collide. The test sets the matrix first, builds a kinematic hip,
// two jointed legs and a wall, and steps half a second. Each leg's ContactLog then tells by name
// whom it touched, while the gap tells whether contact moved the legs.
struct LayerCase {
  const char* name;
  int limbLayer;
  bool ignoreOwnLayer;
  bool legsMeet;
};

class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, LimbsOnASelfIgnoringLayerPassThroughEachOtherButNotTheWorld) {
  const LayerCase& c = GetParam();
  if (c.ignoreOwnLayer) physics().IgnoreLayerCollision(c.limbLayer, c.limbLayer);
  // With no gravity, the joints, their drives and contacts are what can move the legs, so a change
  // in the gap points to a collision.
  physics().SetGravity(Vec3(0));

  // A kinematic hip with two legs hanging so close that their capsules overlap, held by their joints.
  GameObject* hip = GameObject::Create("Hip");
  hip->layer = c.limbLayer;
  hip->transform().SetPosition(Vec3(0, 2, 0));
  hip->AddComponent<SphereCollider>(0.1f);
  Rigidbody* hipBody = hip->AddComponent<Rigidbody>();
  hipBody->SetKinematic(true);
  std::vector<ContactLog*> logs;
  std::vector<Rigidbody*> legs;
  for (float x : {-0.05f, 0.05f}) {
    GameObject* leg = GameObject::Create(x < 0 ? "LeftLeg" : "RightLeg", &hip->transform());
    leg->layer = c.limbLayer;
    leg->transform().SetLocalPosition(Vec3(x, -0.15f, 0));
    // The capsules are 0.1 apart with radii of 0.08 each, so they overlap by 0.06 from the start.
    // Each spans y = 1.25 to 1.85 in the world.
    leg->AddComponent<CapsuleCollider>(0.08f, 0.6f)->center = Vec3(0, -0.3f, 0);
    Rigidbody* body = leg->AddComponent<Rigidbody>();
    auto* joint = leg->AddComponent<ConfigurableJoint>();
    joint->connectedBody = hipBody;
    joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    joint->rotationDriveMode = RotationDriveMode::Slerp;
    joint->slerpDrive = JointDrive{100, 5, 9999};
    logs.push_back(leg->AddComponent<ContactLog>());
    legs.push_back(body);
  }
  // A wall on the default layer that both feet dip into.
  GameObject* wall = GameObject::Create("Wall");
  // The near face is at z = 0.55 - 0.5 = 0.05 and the legs reach z = 0.08, so both overlap the
  // wall by 0.03. It covers y = 1.0 to 1.6, the lower part of the legs.
  wall->transform().SetPosition(Vec3(0, 1.3f, 0.55f));
  wall->AddComponent<BoxCollider>(Vec3(2, 0.6f, 1.0f));

  const float gapBefore = glm::length(legs[0]->transform().position() - legs[1]->transform().position());
  Step(25);
  auto met = [](const ContactLog* log, const char* who) {
    // Counts by name, so an expected 1 also fails if a contact breaks and is entered again.
    return std::count(log->entered.begin(), log->entered.end(), std::string(who));
  };
  EXPECT_EQ(met(logs[0], "RightLeg"), c.legsMeet ? 1 : 0) << c.name;
  EXPECT_EQ(met(logs[1], "LeftLeg"), c.legsMeet ? 1 : 0) << c.name;
  EXPECT_EQ(met(logs[0], "Wall"), 1) << c.name << ": the limbs still meet the world";
  EXPECT_EQ(met(logs[1], "Wall"), 1) << c.name;
  EXPECT_EQ(met(logs[0], "Hip") + met(logs[1], "Hip"), 0) << c.name << ": jointed limbs never collide";
  const float gapAfter = glm::length(legs[0]->transform().position() - legs[1]->transform().position());
  if (c.legsMeet) {
    EXPECT_GT(gapAfter, gapBefore + 0.01f) << c.name << ": colliding legs push each other apart";
  } else {
    EXPECT_NEAR(gapAfter, gapBefore, 0.005f) << c.name << ": the legs overlap undisturbed";
  }
}

// The generator turns each case's name into the test suffix, so names must be unique and free of
// spaces or punctuation that gtest rejects.
INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixTest,
                         ::testing::Values(LayerCase{"RagdollLayer", 8, true, false},
                                           LayerCase{"DefaultLayer", 0, false, true},
                                           LayerCase{"OtherLayerNotIgnored", 9, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
