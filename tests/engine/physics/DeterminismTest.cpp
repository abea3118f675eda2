// The same scenario gives bit-identical results: in a fresh engine, and in a reused one after
// ResetSimulationState at the start of the "level".

#include <cstring>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/TestRagdoll.h"
#include "tests/support/QuietLog.h"

namespace engine::test {
namespace {

// A small level: ground, a tumbling ragdoll, a pile of boxes and a trigger. Returns every body's pose.
std::vector<float> RunLevel(Engine& engine) {
  PhysicsWorld& physics = engine.Service<PhysicsWorld>();
  physics.SetGravity(Vec3(0, -5.75f, 0));
  physics.IgnoreLayerCollision(8, 8);
  std::vector<GameObject*> roots;
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition(Vec3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>(Vec3(40, 1, 40));
  roots.push_back(ground);
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<SphereCollider>(1.5f)->isTrigger = true;
  roots.push_back(zone);
  TestRagdoll doll = BuildRagdoll("Doll", Vec3(0, 2, 0), 8, JointDrive{100, 5, 9999});
  roots.push_back(doll.root);
  std::vector<Rigidbody*> bodies = doll.limbs;
  for (int i = 0; i < 6; ++i) {
    GameObject* box = GameObject::Create("Box" + std::to_string(i));
    box->transform().SetPosition(Vec3(0.3f * i - 0.7f, 3.0f + 0.6f * i, 0.2f * (i % 3)));
    box->transform().SetRotation(glm::angleAxis(0.3f * i, glm::normalize(Vec3(1, 2, 3))));
    box->AddComponent<BoxCollider>(Vec3(0.4f, 0.3f, 0.5f));
    bodies.push_back(box->AddComponent<Rigidbody>());
    roots.push_back(box);
  }
  physics.ResetSimulationState();  // the level starts
  doll.limbs[0]->SetVelocity(Vec3(1, 3, 0.5f));
  doll.limbs[0]->AddTorque(Vec3(-4, 0, 1), ForceMode::VelocityChange);
  for (int i = 0; i < 200; ++i) engine.Frame(1.0 / 50.0);

  std::vector<float> poses;
  for (Rigidbody* b : bodies) {
    const Vec3 p = b->transform().position();
    const Quat q = b->transform().rotation();
    poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  for (GameObject* r : roots) DestroyImmediate(r);
  return poses;
}

bool BitIdentical(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(DeterminismTest, SameLevelTwiceGivesBitIdenticalPoses) {
  support::QuietLog quiet;
  std::vector<float> first, again, reused;
  {
    Engine engine;
    first = RunLevel(engine);
    engine.Frame(1.0 / 50.0);  // the level's objects are gone; the world keeps running
    reused = RunLevel(engine);
  }
  {
    Engine engine;
    again = RunLevel(engine);
  }
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(BitIdentical(first, again)) << "two fresh engines";
  EXPECT_TRUE(BitIdentical(first, reused)) << "a reused world, reset when the level starts";
  // The scenario did move: the doll fell and tumbled.
  EXPECT_LT(first[1], 1.0f);
}

}  // namespace
}  // namespace engine::test
