// Begin-contact and trigger callbacks: once per pair until it separates, after the step, and safe to
// destroy or disable things from.

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ContactEventsTest = PhysicsFixture;

TEST_F(ContactEventsTest, TriggerReportsOneEnterPerBodyAndNoneWhileItStaysInside) {
  Ground(0);
  GameObject* zone = GameObject::Create("Zone");
  zone->transform().SetPosition(Vec3(0, 1, 0));
  zone->AddComponent<BoxCollider>(Vec3(4, 2, 4))->isTrigger = true;
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Rigidbody* a = Ball("A", Vec3(-1, 4, 0));
  Rigidbody* b = Ball("B", Vec3(1, 6, 0));
  auto* aLog = a->gameObject().AddComponent<ContactLog>();

  Step(150);  // both fall in and come to rest on the floor, inside the zone
  EXPECT_EQ(zoneLog->triggerEnters, 2);
  EXPECT_EQ(zoneLog->entered, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(aLog->triggerEnters, 1) << "the body entering hears about it too";
  EXPECT_EQ(zoneLog->triggerExits, 0);
  EXPECT_GT(zoneLog->triggerStays, 100);
  EXPECT_EQ(zoneLog->collisionEnters, 0) << "a trigger never collides";
  EXPECT_NEAR(a->transform().position().y, 0.25f, 0.02f) << "and pushes nothing";

  b->SetPosition(Vec3(10, 0.25f, 0));  // out of the zone
  Step(2);
  EXPECT_EQ(zoneLog->triggerExits, 1);
  b->SetPosition(Vec3(1, 0.25f, 0));  // and back in
  Step(2);
  EXPECT_EQ(zoneLog->triggerEnters, 3);
  EXPECT_EQ(zoneLog->entered.back(), "B");
}

TEST_F(ContactEventsTest, AStillTriggerKeepsTrackOfAKinematicBodyRestingInsideIt) {
  // Both stand still most of the time here, as a stacked member inside a level's zone does; neither may
  // lose the other for that.
  Rigidbody* member = Box("Member", Vec3(0, 1, 0));
  member->SetKinematic(true);
  auto* memberLog = member->gameObject().AddComponent<ContactLog>();
  Step(5);  // the member stands still long enough to doze off

  GameObject* zone = GameObject::Create("Zone");
  zone->transform().SetPosition(Vec3(0, 1, 0));
  zone->AddComponent<BoxCollider>(Vec3(4, 2, 4))->isTrigger = true;
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Step(1);
  EXPECT_EQ(zoneLog->triggerEnters, 1) << "a trigger made around a still body finds it";
  Step(100);
  EXPECT_EQ(zoneLog->triggerStays, 100) << "and hears of it every step while both stand still";
  EXPECT_EQ(zoneLog->triggerExits, 0);
  EXPECT_EQ(memberLog->triggerStays, 100);

  member->transform().SetPosition(Vec3(10, 1, 0));
  Step(2);
  EXPECT_EQ(zoneLog->triggerExits, 1) << "the body moving out leaves";
  member->transform().SetPosition(Vec3(0.5f, 1, 0));
  Step(2);
  EXPECT_EQ(zoneLog->triggerEnters, 2) << "and moving back enters again";
  Step(20);

  zone->transform().SetPosition(Vec3(0, 10, 0));
  Step(2);
  EXPECT_EQ(zoneLog->triggerExits, 2) << "the trigger moving away leaves the still body";
  zone->transform().SetPosition(Vec3(0, 1, 0));
  Step(2);
  EXPECT_EQ(zoneLog->triggerEnters, 3) << "and moving back finds it";
  const int stays = zoneLog->triggerStays;
  Step(30);
  EXPECT_EQ(zoneLog->triggerStays, stays + 30);
  EXPECT_EQ(zoneLog->triggerExits, 2);
}

TEST_F(ContactEventsTest, CollisionPairReportsOnceAndAgainOnlyAfterSeparating) {
  GameObject* ground = Ground(0);
  auto* groundLog = ground->AddComponent<ContactLog>();
  Rigidbody* box = Box("Box", Vec3(0, 2, 0));
  auto* boxLog = box->gameObject().AddComponent<ContactLog>();

  Step(100);
  EXPECT_EQ(boxLog->collisionEnters, 1);
  EXPECT_EQ(groundLog->collisionEnters, 1);
  EXPECT_EQ(boxLog->collisionExits, 0);
  EXPECT_EQ(boxLog->entered.front(), "Ground");
  const Collision& hit = boxLog->lastEnter;
  EXPECT_EQ(hit.rigidbody, nullptr) << "the ground is static";
  ASSERT_GT(hit.contactCount(), 0);
  for (const ContactPoint& p : hit.contacts) EXPECT_GT(p.normal.y, 0.99f) << "normals point from the ground to the box";
  EXPECT_GT(hit.relativeVelocity.y, 3.0f) << "the ground comes up at the falling box";
  EXPECT_LT(groundLog->lastEnter.relativeVelocity.y, -3.0f);

  box->SetPosition(Vec3(0, 3, 0));  // lift it clear: the pair separates and touches again when it lands
  Step(100);
  EXPECT_EQ(boxLog->collisionExits, 1);
  EXPECT_EQ(boxLog->collisionEnters, 2);
  EXPECT_EQ(groundLog->collisionEnters, 2);
}

// Destroys its own object on the first contact.
class SelfDestruct : public Component {
 public:
  void OnCollisionEnter(const Collision&) override { DestroyImmediate(&gameObject()); }
};

// Switches the other object off when touched.
class SwitchOther : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override { c.gameObject()->SetActive(false); }
};

TEST_F(ContactEventsTest, DestroyingOrDisablingInsideACallbackIsSafe) {
  GameObject* ground = Ground(0);
  auto* groundLog = ground->AddComponent<ContactLog>();
  // Three boxes land in the same step. Pairs are delivered in creation order, the older side first: the
  // ground hears A, A destroys itself; the ground hears B, B switches the ground off; C's pair is dropped.
  Rigidbody* a = Box("A", Vec3(-2, 0.52f, 0));
  Rigidbody* b = Box("B", Vec3(0, 0.52f, 0));
  Rigidbody* c = Box("C", Vec3(2, 0.52f, 0));
  a->gameObject().AddComponent<SelfDestruct>();
  a->gameObject().AddComponent<ContactLog>();
  b->gameObject().AddComponent<SwitchOther>();
  auto* cLog = c->gameObject().AddComponent<ContactLog>();
  Ref<GameObject> aRef(&a->gameObject());

  Step(5);
  EXPECT_FALSE(aRef) << "A destroyed itself";
  EXPECT_FALSE(ground->activeSelf());
  EXPECT_EQ(groundLog->entered, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(cLog->collisionEnters, 0);
  Step(60);
  EXPECT_LT(c->transform().position().y, -1.0f) << "without the ground C falls";
  ground->SetActive(true);
  Step(5);
  EXPECT_EQ(groundLog->collisionEnters, 2) << "C is long gone below";
}

}  // namespace
}  // namespace engine::test
