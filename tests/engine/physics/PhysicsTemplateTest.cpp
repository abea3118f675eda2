// Bodies, colliders and joints in templates: a jointed pair built from JSON holds under simulation, and a
// copy of a live tree keeps its bodies, triggers, joints (tied inside the copy) and skinned parts.

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/Template.h"
#include "engine/assets/TreeWriter.h"
#include "engine/core/Objects.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/assets/AssetFixture.h"

namespace engine::test {
namespace {

using nlohmann::json;

// A kinematic post with a ball hung 1 m below it by a joint that locks every linear axis; a trigger on
// the post and a skinned body whose parts ride on both objects.
constexpr const char* kPendulum = R"({
  "name": "Pendulum",
  "children": [
    {"name": "Post", "position": [0, 5, 0], "components": [
      {"type": "Rigidbody", "isKinematic": true, "mass": 3},
      {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]},
      {"type": "SphereCollider", "isTrigger": true, "radius": 0.7, "center": [0, 0.5, 0]}
    ]},
    {"name": "Ball", "position": [0, 4, 0], "components": [
      {"type": "Rigidbody", "mass": 2, "angularDrag": 0.5, "continuousCollision": true},
      {"type": "CapsuleCollider", "radius": 0.1, "height": 0.6, "direction": 2},
      {"type": "ConfigurableJoint", "connectedBody": "Post", "anchor": [0, 1, 0],
       "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked", "angularXMotion": "Limited",
       "lowAngularXLimit": {"limit": -20}, "highAngularXLimit": {"limit": 40},
       "slerpDrive": {"positionSpring": 50, "positionDamper": 2}, "rotationDriveMode": "Slerp",
       "targetRotation": [0, 0, 30], "massScale": 1.5}
    ]},
    {"name": "Body", "components": [
      {"type": "SkinnedMeshRenderer", "parts": [
        {"bone": "Post", "mesh": {"shape": "box", "size": [0.2, 0.2, 0.2]}},
        {"bone": "Ball", "mesh": {"shape": "sphere", "radius": 0.1}, "material": "#ff5a8c",
         "position": [0, 0.1, 0]}
      ]}
    ]}
  ]
})";

// Builds the pendulum through the template loader and measures it by child names, so "Post",
// "Ball" and "Body" in the JSON must stay in step with the lookups here. Tests build a tree, run
// fixed frames and then compare transforms and component fields.
class PhysicsTemplateTest : public AssetFixture {
 protected:
  PhysicsTemplateTest() {
    // The component types are registered before any test body runs, because the templates name
    // them by strings such as "Rigidbody" and "SkinnedMeshRenderer".
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    engine.Service<PhysicsWorld>();
  }

  // Parses the JSON anew on every call and builds it without a parent. Problems in the data land
  // in `report`, which the caller has to inspect, while the returned object is checked for null
  // separately.
  GameObject* Build(LoadReport& report) {
    return Instantiate(Template::FromJson("Pendulum", json::parse(kPendulum), "Pendulum.json"), nullptr, report);
  }

  // Returns null when the path finds nothing. JointGap uses the result unchecked, so it needs a
  // tree that has both "Ball" and "Post".
  static GameObject* Child(GameObject* root, const char* path) {
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }

  /// Runs `n` frames of one fixed step each.
  void Run(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 50.0);
  }

  // Distance of the ball's joint point (1 m above its origin) from the post.
  static float JointGap(GameObject* root) {
    // The point repeats the joint's "anchor" from the JSON, so the two must change together. At
    // the start the ball is at y = 4, its anchor at 4 + 1 = 5 and the post at 5, which gives a gap
    // of 0.
    Vec3 anchor = Child(root, "Ball")->transform().TransformPoint(Vec3(0, 1, 0));
    return glm::length(anchor - Child(root, "Post")->transform().position());
  }
};

TEST_F(PhysicsTemplateTest, AJointedPairFromDataHoldsUnderSimulation) {
  LoadReport report;
  GameObject* root = Build(report);
  ASSERT_NE(root, nullptr);
  // The streamed message is evaluated on failure, when the list has at least one entry, so front()
  // is not called on an empty list.
  EXPECT_TRUE(report.issues().empty()) << report.issues().front().message;

  Rigidbody* post = Child(root, "Post")->GetComponent<Rigidbody>();
  Rigidbody* ball = Child(root, "Ball")->GetComponent<Rigidbody>();
  ConfigurableJoint* joint = Child(root, "Ball")->GetComponent<ConfigurableJoint>();
  // Stops here if any component is missing, since the checks below dereference all three.
  ASSERT_TRUE(post && ball && joint);
  EXPECT_TRUE(post->isKinematic());
  EXPECT_FLOAT_EQ(ball->mass(), 2);
  EXPECT_FLOAT_EQ(ball->angularDrag(), 0.5f);
  EXPECT_TRUE(ball->continuousCollision());
  EXPECT_EQ(joint->connectedBody.Get(), post);
  EXPECT_EQ(joint->angularXMotion, ConfigurableJointMotion::Limited);
  EXPECT_EQ(joint->angularYMotion, ConfigurableJointMotion::Free) << "a motion not named keeps its default";
  EXPECT_EQ(joint->rotationDriveMode, RotationDriveMode::Slerp);
  EXPECT_FLOAT_EQ(joint->slerpDrive.positionSpring, 50);
  EXPECT_FLOAT_EQ(joint->highAngularXLimit.limit, 40);
  EXPECT_EQ(joint->slerpDrive.maximumForce, JointDrive{}.maximumForce) << "a drive merges onto its defaults";

  const float startY = ball->transform().position().y;
  Run(100);
  // The kinematic post stays at y = 5, so the gap measures how far the joint let the ball stray
  // over two seconds.
  EXPECT_LT(JointGap(root), 0.05f) << "the joint keeps the ball's anchor on the post";
  // The ball starts straight below the post, already the lowest point the joint allows. It may
  // rise as the drive turns it towards its target, but must stay above 4 - 1.1 = 2.9.
  EXPECT_GT(ball->transform().position().y, startY - 1.1f) << "without the joint it would have fallen ~20 m";
}

TEST_F(PhysicsTemplateTest, ACopyOfALiveTreeKeepsBodiesJointsAndSkinnedParts) {
  LoadReport report;
  GameObject* original = Build(report);
  ASSERT_NE(original, nullptr);
  auto* originalBody = Child(original, "Ball")->GetComponent<Rigidbody>();
  auto* originalJoint = Child(original, "Ball")->GetComponent<ConfigurableJoint>();
  ASSERT_TRUE(originalBody && originalJoint);
  // Runtime changes made after building are what a copy should carry.
  originalBody->SetMass(4);
  // The JSON gives a mass of 2 and no angularZLimit, so finding 4 and 12 in the copy proves that
  // it was taken from the live components and not rebuilt from the template.
  originalJoint->angularZLimit.limit = 12;

  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);

  GameObject* post = Child(copy, "Post");
  GameObject* ball = Child(copy, "Ball");
  ASSERT_TRUE(post && ball);
  ASSERT_NE(post->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(post->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FLOAT_EQ(post->GetComponent<Rigidbody>()->mass(), 3);
  EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody>()->mass(), 4);
  EXPECT_TRUE(ball->GetComponent<Rigidbody>()->continuousCollision());
  ASSERT_NE(post->GetComponent<BoxCollider>(), nullptr);
  // The post carries a solid box and a trigger sphere. Checking both flags shows that each
  // collider kept its own.
  EXPECT_FALSE(post->GetComponent<BoxCollider>()->isTrigger);
  SphereCollider* trigger = post->GetComponent<SphereCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger);
  EXPECT_EQ(trigger->center, Vec3(0, 0.5f, 0));
  CapsuleCollider* capsule = ball->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->direction, 2);

  ConfigurableJoint* joint = ball->GetComponent<ConfigurableJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody.Get(), post->GetComponent<Rigidbody>()) << "the copy's joint ties to the copy";
  EXPECT_EQ(joint->anchor, Vec3(0, 1, 0));
  EXPECT_EQ(joint->lowAngularXLimit.limit, -20);
  EXPECT_EQ(joint->angularZLimit.limit, 12);
  EXPECT_EQ(joint->slerpDrive.maximumForce, JointDrive{}.maximumForce) << "an uncapped drive stays uncapped";
  // Compared by the angle between the rotations, which tolerates rounding where a
  // component-by-component match would not.
  EXPECT_LT(math::Angle(joint->targetRotation, math::FromEuler(0, 0, 30)), 0.01f);

  auto* skin = Child(copy, "Body")->GetComponent<SkinnedMeshRenderer>();
  auto* skinOriginal = Child(original, "Body")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->parts.size(), 2u);
  // Bones are compared by object identity, because the original's "Post" has the same name and
  // would look right if the remapping were missed.
  EXPECT_EQ(skin->parts[0].bone.Get(), post);
  EXPECT_EQ(skin->parts[1].bone.Get(), ball) << "bones are remapped into the copy";
  EXPECT_EQ(skin->parts[1].mesh, skinOriginal->parts[1].mesh) << "an equal recipe shares the original's mesh";
  EXPECT_EQ(skin->parts[1].material, skinOriginal->parts[1].material);
  // Column 3 of the offset matrix holds its translation, which should equal the part's "position"
  // in the JSON.
  EXPECT_EQ(Vec3(skin->parts[1].offset[3]), Vec3(0, 0.1f, 0));

  // Both pendulums hang on their own posts.
  Child(copy, "Post")->GetComponent<Rigidbody>()->MovePosition(Vec3(3, 5, 0));
  Run(100);
  EXPECT_LT(JointGap(copy), 0.05f);
  EXPECT_LT(JointGap(original), 0.05f);
  // The limit is 2 rather than 3 because the ball may still be swinging or tilted by its drive
  // when the run ends.
  EXPECT_GT(ball->transform().position().x, 2.0f) << "the copy's ball followed the copy's post";
}

TEST_F(PhysicsTemplateTest, BadBodyDataIsReportedAndKeepsDefaults) {
  // Every fault sits in a different field: wrong types, a misspelt motion, an unknown body name, a
  // number where a drive object belongs and a bad value inside a nested limit. One load must
  // therefore survive all of them.
  LoadReport report;
  GameObject* root = Instantiate(Template::FromJson("Bad", json::parse(R"({"components": [
      {"type": "Rigidbody", "mass": "heavy", "useGravity": 1},
      {"type": "ConfigurableJoint", "xMotion": "Lockd", "connectedBody": "Nowhere", "angularXDrive": 5,
       "linearLimit": {"limit": "far"}}
    ]})"),
                                                    "Bad.json"),
                                 nullptr, report);
  // Bad fields must not stop the object or its components from being built, as the following
  // checks read both.
  ASSERT_NE(root, nullptr);
  auto* body = root->GetComponent<Rigidbody>();
  auto* joint = root->GetComponent<ConfigurableJoint>();
  ASSERT_TRUE(body && joint);
  EXPECT_FLOAT_EQ(body->mass(), 1);
  // Gravity is on by default, so this value alone cannot tell a rejected 1 from one read as true.
  // The report entry for useGravity, checked below, makes that difference.
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(joint->xMotion, ConfigurableJointMotion::Free);
  EXPECT_EQ(joint->connectedBody.Get(), nullptr);
  EXPECT_FLOAT_EQ(joint->linearLimit.limit, 0);
  // These are JSON pointers, one for each bad value. The number is the component's place in the
  // array, 0 for the Rigidbody and 1 for the joint, and the last pointer reaches into the nested
  // limit.
  for (const char* pointer :
       {"/components/0/mass", "/components/0/useGravity", "/components/1/xMotion", "/components/1/connectedBody",
        "/components/1/angularXDrive", "/components/1/linearLimit/limit"}) {
    EXPECT_NE(At(report, pointer), nullptr) << pointer;
  }
  EXPECT_TRUE(report.Mentions("Locked")) << "an unknown motion lists the valid names";
  Run(5);  // a joint with bad data still simulates
}

}  // namespace
}  // namespace engine::test
