/*
 * Builds small hierarchies of game objects, moves or re-parents one of them and checks what the
 * others report. World poses are derived from local poses up the parent chain and cached, so
 * several tests change an ancestor after a read to show that descendants are refreshed.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/math/MathUtil.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

class TransformTest : public CoreFixture {};

// Compares each component within `eps`, since chained rotations leave rounding errors, and prints
// both vectors on failure.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST_F(TransformTest, ChildWorldPoseFollowsTheParentChainAndItsCacheRefreshes) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  p->transform().SetLocalPosition({1, 2, 3});
  p->transform().SetLocalRotation(math::AngleAxis(90, {0, 1, 0}));
  p->transform().SetLocalScale(Vec3(2));
  // The parent's scale makes this offset (0, 0, 2), its quarter turn makes that (2, 0, 0), and its
  // position (1, 2, 3) brings the child to (3, 2, 3).
  c->transform().SetLocalPosition({0, 0, 1});
  // A quarter turn about +y takes local +z to world +x (left-handed frame).
  ExpectNear(c->transform().position(), {3, 2, 3});
  ExpectNear(c->transform().forward(), {1, 0, 0});
  // The reads above have already worked out the child's world pose, so this move has to invalidate
  // it. Only the scaled and turned offset (2, 0, 0) remains.
  p->transform().SetPosition({0, 0, 0});
  ExpectNear(c->transform().position(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseWhenAskedAndLocalPoseOtherwise) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  a->transform().SetPosition({5, 0, 0});
  a->transform().SetRotation(math::AngleAxis(45, {0, 0, 1}));
  c->transform().SetPosition({1, 1, 1});
  // With true the local pose is recomputed against the moved and turned parent, so that the world
  // position stays at (1, 1, 1).
  c->transform().SetParent(&a->transform(), true);
  ExpectNear(c->transform().position(), {1, 1, 1});
  // With false the local pose is kept and the world pose may jump. `b` sits at the origin unturned
  // and unscaled, so local and world positions must agree.
  c->transform().SetParent(&b->transform(), false);
  ExpectNear(c->transform().localPosition(), c->transform().position());
  // A transform cannot become its own descendant.
  b->transform().SetParent(&c->transform());
  // The request is refused as a whole: `b` stays a root and the existing link from `c` to `b` is
  // untouched.
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_EQ(c->transform().parent(), &b->transform());
}

TEST_F(TransformTest, FindWalksNamePathsAndHasChangedFlagsMoves) {
  GameObject* root = GameObject::Create("root");
  GameObject* model = GameObject::Create("Model", &root->transform());
  GameObject* hip = GameObject::Create("Root", &model->transform());
  // The path starts at a child of the transform searched, not at its own name, and a step that
  // matches nothing gives null.
  EXPECT_EQ(root->transform().Find("Model/Root"), &hip->transform());
  EXPECT_EQ(root->transform().Find("Model/Nope"), nullptr);
  // The flag stays set until it is cleared by hand. Moving an ancestor two levels up must then set
  // it again.
  hip->transform().hasChanged = false;
  root->transform().SetPosition({0, 1, 0});
  EXPECT_TRUE(hip->transform().hasChanged);
}

TEST_F(TransformTest, DestroyedChildLeavesItsParentsList) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  EXPECT_EQ(p->transform().childCount(), 1);
  DestroyImmediate(c);
  // The list shrinks within the call, with no frame run in between.
  EXPECT_EQ(p->transform().childCount(), 0);
}

}  // namespace
}  // namespace engine::test
