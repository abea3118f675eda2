// Skinned meshes: their file form and what a frame makes of a skin on its bones.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/MathUtil.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/TestSkins.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

TEST(SkinnedMeshFileTest, ARoundTripKeepsBonesSubmeshesWeightsAndShapeToAFractionOfAMillimetre) {
  const auto skin = MakeBarSkin();
  // MakeBarSkin outlines both halves; clearing one flag sends both values through the file.
  skin->submeshes[1].outline = false;
  std::string error;
  const auto back = SkinnedMesh::Decode(skin->Encode(), &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->boneNames, skin->boneNames);
  ASSERT_EQ(back->inverseBind.size(), 2u);
  EXPECT_EQ(back->inverseBind[1], skin->inverseBind[1]);
  ASSERT_EQ(back->submeshes.size(), 2u);
  EXPECT_EQ(back->submeshes[1].name, "Upper");
  EXPECT_TRUE(back->submeshes[0].outline);
  EXPECT_FALSE(back->submeshes[1].outline);
  EXPECT_EQ(back->indices, skin->indices);
  ASSERT_EQ(back->vertices.size(), skin->vertices.size());
  for (size_t i = 0; i < skin->vertices.size(); ++i) {
    // Positions and normals are compared within a tolerance, while weights, bone numbers and
    // indices have to come back unchanged.
    EXPECT_LT(glm::distance(back->vertices[i].position, skin->vertices[i].position), 1e-4f);
    EXPECT_GT(glm::dot(back->vertices[i].normal, skin->vertices[i].normal), 0.999f);
    EXPECT_EQ(back->vertices[i].weights[0], skin->vertices[i].weights[0]);
    EXPECT_EQ(back->vertices[i].bones[1], skin->vertices[i].bones[1]);
  }
  EXPECT_EQ(back->Encode(), back->Encode());
}

TEST(SkinnedMeshFileTest, ADamagedFileIsRefusedWithTheReasonNeverReadPastItsEnd) {
  const std::vector<uint8_t> good = MakeBarSkin()->Encode();
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* says;
  };
  // Several cases damage bytes counted from the end, where the triangles lie. Those offsets hold
  // only for the bar's own vertex and index counts, so a change to MakeBarSkin or to the file
  // layout means working them out again.
  const Case cases[] = {
      {"another file", [](auto& b) { b[0] = 'P'; }, "not a skin file"},
      {"a later format", [](auto& b) { b[4] = 9; }, "format 9"},
      {"no bones", [](auto& b) { b[8] = 0; }, "bone count"},
      {"cut in its vertices", [](auto& b) { b.resize(b.size() / 2); }, "ends before"},
      {"cut in its triangles", [](auto& b) { b.resize(b.size() - 3); }, "ends before its triangles"},
      {"bytes past its end", [](auto& b) { b.push_back(0); }, "past its end"},
      {"a vertex on a missing bone", [](auto& b) { b[b.size() - 2 * 72 - 4 - 8] = 7; }, "bone that does not exist"},
      {"a triangle past the last vertex", [](auto& b) { b[b.size() - 1] = 0xFF; }, "past the last"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one damage from hiding the next.
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    std::string error;
    EXPECT_EQ(SkinnedMesh::Decode(bytes, &error), nullptr) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // Empty input stands apart from the table, whose edits need bytes to work on.
  EXPECT_EQ(SkinnedMesh::Decode({}, &error), nullptr);
}

// The camera stands at z = -10 and looks towards the bar at the origin. The bone pointers stay
// null until MakeBar fills them, so a test calls it before it moves a bone.
class SkinnedRenderTest : public RenderFixture {
 protected:
  SkinnedRenderTest() { MakeCamera({0, 1, -10}, {0, 1, 0}); }
  // The bones start in the bind pose: upper sits one metre above lower, which cancels the -1 in
  // its inverse bind matrix. The bones list follows the order of the skin's boneNames, and the
  // materials follow its submeshes.
  SkinnedMeshRenderer* MakeBar() {
    GameObject* root = GameObject::Create("Bar");
    lower = GameObject::Create("Lower", &root->transform());
    upper = GameObject::Create("Upper", &lower->transform());
    upper->transform().SetLocalPosition({0, 1, 0});
    auto* r = root->AddComponent<SkinnedMeshRenderer>();
    r->SetSkin(MakeBarSkin());
    r->bones = {Ref<GameObject>(lower), Ref<GameObject>(upper)};
    r->materials = {std::make_shared<Material>(Color::Red()), std::make_shared<Material>(Color::Blue())};
    return r;
  }
  // Every call steps the engine again, so a change made to the renderer or its bones shows in the
  // next call's queue.
  const RenderQueue& Frame() {
    Step();
    return render().lastFrame();
  }
  GameObject* lower = nullptr;
  GameObject* upper = nullptr;
};

TEST_F(SkinnedRenderTest, EachVisibleSubmeshIsDrawnWithItsMaterialAndTheBonesMatrices) {
  SkinnedMeshRenderer* r = MakeBar();
  // A quarter turn about z points the upper bone's y along -x. The bar's top (0, 2, 0) becomes (0,
  // 1, 0) in the bone's space, turns to (-1, 0, 0) and lands at (-1, 1, 0).
  upper->transform().SetLocalPositionAndRotation({0, 1, 0}, math::AngleAxis(90, {0, 0, 1}));
  const RenderQueue& q = Frame();
  ASSERT_EQ(q.skins.size(), 2u);
  EXPECT_EQ(q.skins[0].material, r->materials[0].get());
  EXPECT_EQ(q.skins[1].material, r->materials[1].get());
  // Two draws but only two matrices: the submeshes share one set of bones instead of each adding
  // its own.
  ASSERT_EQ(q.skinBones.size(), 2u);
  // The upper bone's matrix takes the bind pose's top (0, 2, 0) to one metre along its turned y from (0, 1, 0).
  const Vec3 top = Vec3(q.skinBones[q.skins[1].firstBone + 1] * Vec4(0, 2, 0, 1));
  EXPECT_LT(glm::distance(top, Vec3(0, 1, 0) + upper->transform().up()), 1e-5f);
  // The statistic counts the renderer once, however many submeshes it draws.
  EXPECT_EQ(q.stats.meshesVisible, 1);

  EXPECT_TRUE(r->SetSubmeshVisible("Upper", false));
  // An unknown submesh name is reported by the return value and leaves the others as they were, so
  // one draw remains below.
  EXPECT_FALSE(r->SetSubmeshVisible("Tail", false));
  ASSERT_EQ(Frame().skins.size(), 1u);
  EXPECT_EQ(Frame().skins[0].indexCount, r->skin()->submeshes[0].indexCount);
  auto green = std::make_shared<Material>(Color::Green());
  EXPECT_TRUE(r->SetSubmeshMaterial("Lower", green));
  EXPECT_EQ(Frame().skins[0].material, green.get());
  EXPECT_EQ(r->SubmeshMaterial("Lower"), green);
}

TEST(SkinWrapTest, EachSubmeshIsWrappedOnTheEllipseOfItsOwnBoxInTheBindPose) {
  // The bar's halves are 0.5 x 1 x 0.5 boxes: corners only, at sqrt(2) of the ellipse's half widths.
  struct Case {
    float widen;  // x scale of the bind pose
    float aspect;
    float circumference;
  };
  // Ramanujan's approximation for an ellipse with half widths 0.5 and 0.25, scaled by sqrt(2) to
  // pass through the corners: about 2.422 * 1.414 = 3.425.
  const float ramanujan2 =
      math::kPi * (3.0f * (0.5f + 0.25f) - std::sqrt((1.5f + 0.25f) * (0.5f + 0.75f))) * std::sqrt(2.0f);
  for (const Case& c : {Case{1, 1, 2 * math::kPi * 0.25f * std::sqrt(2.0f)}, Case{2, 2, ramanujan2}}) {
    const auto skin = MakeBarSkin();
    // The shift by 3 shows that the axis comes from the middle of each box and not from the
    // origin.
    for (SkinVertex& v : skin->vertices) v.position.x = v.position.x * c.widen + 3.0f;
    // The vertices were edited in place after MakeBarSkin had marked the skin, so it is marked
    // again before its wraps are asked for.
    skin->MarkChanged();
    for (size_t k = 0; k < 2; ++k) {
      // A wrap is looked up by the index at which its submesh starts, so any other index, such as
      // 7 below, gets the default.
      const SkinWrap& w = skin->WrapAt(skin->submeshes[k].firstIndex);
      EXPECT_NEAR(w.axis.x, 3.0f, 1e-5f);
      EXPECT_NEAR(w.axis.y, 0.0f, 1e-5f);
      EXPECT_NEAR(w.aspect, c.aspect, 1e-5f);
      EXPECT_NEAR(w.top, 1.0f + static_cast<float>(k), 1e-5f) << "each half on its own top";
      EXPECT_NEAR(w.circumference, c.circumference, 1e-4f) << "widened " << c.widen;
    }
    EXPECT_EQ(skin->WrapAt(7).circumference, 1.0f) << "no submesh starts there: the plain default";
  }
}

TEST_F(SkinnedRenderTest, TheBoundsFollowTheBonesAndCullTheSkinOutOfView) {
  SkinnedMeshRenderer* r = MakeBar();
  // The upper half now spans x 3.75 to 4.25 and y 1 to 2, while the lower stays around the origin.
  // The bounds have to cover both, yet still end below y = 2.5.
  upper->transform().SetLocalPosition({4, 1, 0});
  const Bounds b = r->worldBounds();
  EXPECT_TRUE(b.Contains({4.2f, 1.9f, 0}));  // the upper half, carried 4 m to the side
  EXPECT_TRUE(b.Contains({-0.2f, 0.1f, 0}));
  EXPECT_FALSE(b.Contains({0, 2.5f, 0}));
  EXPECT_EQ(Frame().skins.size(), 2u);

  // Moving lower is enough, since upper is its child and goes along.
  lower->transform().SetPosition({0, 0, -30});  // behind the camera, both halves
  EXPECT_TRUE(Frame().skins.empty());
  EXPECT_EQ(Frame().stats.meshesCulled, 1);
}

TEST_F(SkinnedRenderTest, ASkinMissingABoneIsNotDrawnAndAMissingFileIsReported) {
  SkinnedMeshRenderer* r = MakeBar();
  // Only the upper bone goes, yet the lower half is not drawn either: one missing bone holds back
  // the whole skin.
  DestroyImmediate(upper);
  EXPECT_FALSE(r->SkinDrawable());
  EXPECT_TRUE(Frame().skins.empty());

  support::QuietLog quiet;
  EXPECT_FALSE(r->SetSkinFile("no/such/skin.skin"));
  // A failed load leaves the renderer without a skin; the bar it had before is not kept.
  EXPECT_EQ(r->skin(), nullptr);
  support::TempDir dir;
  // The right first four letters carry this text past the check for another kind of file, so it is
  // refused for its format instead.
  support::WriteBytes(dir / "broken.skin", "BWSK but not really");
  std::string error;
  EXPECT_EQ(SkinnedMesh::Load(dir / "broken.skin", &error), nullptr);
  EXPECT_NE(error.find("format"), std::string::npos) << error;
  EXPECT_EQ(SkinnedMesh::Load(dir / "absent.skin", &error), nullptr);
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  ASSERT_TRUE(MakeBarSkin()->Save(dir / "bar.skin"));
  const auto loaded = SkinnedMesh::Load(dir / "bar.skin", &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->triangleCount(), MakeBarSkin()->triangleCount());
}

}  // namespace
}  // namespace engine::test
