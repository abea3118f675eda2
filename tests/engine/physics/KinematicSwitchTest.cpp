// A whole jointed ragdoll switched to kinematic, carried by its transforms, and let go again.

#include <cmath>

#include "engine/math/MathUtil.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/TestRagdoll.h"

namespace engine::test {
namespace {

using KinematicSwitchTest = PhysicsFixture;

// Adds the six position and velocity components so one isfinite call covers a limb: a NaN or
// infinity in any of them carries into the sum, and opposite infinities give NaN. Position comes
// from the transform and velocity from the body, so a blow-up on either side shows.
bool AllFinite(const TestRagdoll& doll) {
  for (const Rigidbody* r : doll.limbs) {
    const Vec3 p = r->transform().position();
    const Vec3 v = r->velocity();
    if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) return false;
  }
  return true;
}

TEST_F(KinematicSwitchTest, CarriedKinematicChainKeepsItsJointsWhenSimulatedAgain) {
  Ground(-2);
  TestRagdoll doll = BuildRagdoll("Doll", Vec3(0, 1.5f, 0), 8, JointDrive{100, 5, 9999});
  // Neighbouring capsules overlap at the joints, so without this the limbs on layer 8 would push
  // each other apart. The ground is on another layer and still stops the doll.
  physics().IgnoreLayerCollision(8, 8);
  Rigidbody* hip = doll.limbs[0];
  hip->SetVelocity(Vec3(0, 2, 1));
  hip->AddTorque(Vec3(3, 0, 0), ForceMode::VelocityChange);
  Step(15);  // tumbling through the air
  ASSERT_GT(glm::length(hip->velocity()), 0.5f);

  doll.SetKinematic(true);
  // Carry the doll like a tween would: its root moves and turns, the limbs ride along as children.
  const Vec3 from = doll.root->transform().position();
  const Vec3 hipFrom = hip->transform().position();
  for (int i = 1; i <= 20; ++i) {
    // Each pose is computed from the fixed start rather than added to the last one, so i = 20
    // lands on from + (5, 1, 0) and 90 degrees without drift.
    doll.root->transform().SetPosition(from + Vec3(5, 1, 0) * (i / 20.0f));
    doll.root->transform().SetRotation(math::AngleAxis(90.0f * i / 20.0f, Vec3(0, 1, 0)));
    Step();
  }
  const Vec3 carried = hip->transform().position();
  // The root stayed behind while the hip tumbled, so the quarter turn swings the hip around it and
  // x needs half a metre of slack. A turn about y leaves height alone, hence the tight check
  // below.
  EXPECT_NEAR(carried.x, hipFrom.x + 5, 0.5f) << "the kinematic limbs followed their transforms";
  EXPECT_NEAR(carried.y, hipFrom.y + 1, 0.01f);
  for (const Rigidbody* r : doll.limbs) {
    EXPECT_LT(glm::length(r->position() - r->transform().position()), 1e-4f) << "the bodies sit on their transforms";
  }
  // The tumble may have left small joint gaps when the pose was frozen, so the later check allows
  // 1 cm beyond this baseline instead of demanding zero.
  const float gapWhenFrozen = WorstJointGap(doll);

  doll.SetKinematic(false);
  float flung = 0;
  float worstGap = 0;
  for (int i = 0; i < 25; ++i) {  // falling, still above the ground
    Step();
    ASSERT_TRUE(AllFinite(doll)) << "step " << i;
    // Measured relative to the hip, so the shared falling speed cancels out and what remains is
    // limbs parting from the body.
    for (const Rigidbody* r : doll.limbs) flung = std::max(flung, glm::length(r->velocity() - hip->velocity()));
    worstGap = std::max(worstGap, WorstJointGap(doll));
  }
  EXPECT_LT(flung, 2.0f) << "let go from rest, no limb is flung off";
  EXPECT_LT(worstGap, gapWhenFrozen + 0.01f) << "every joint still holds its limbs together";
  Step(250);
  ASSERT_TRUE(AllFinite(doll));
  EXPECT_GT(hip->transform().position().x, hipFrom.x + 3.5f) << "it fell where it was carried to, not back";
  EXPECT_LT(hip->transform().position().y, -1.4f) << "and lies on the ground";
  EXPECT_LT(glm::length(hip->velocity()), 0.1f);
  EXPECT_LT(WorstJointGap(doll), 0.02f);
}

}  // namespace
}  // namespace engine::test
