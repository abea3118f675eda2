/*
 * Builds small scenes, steps the engine and inspects the RenderQueue collected for the frame: what
 * was culled, how draws were sorted and batched, and what lighting, sprites and UI came with it.
 * The fixture supplies the engine, a portrait screen and a camera; a test adds objects, calls
 * Frame() or Step(), then reads the queue or the render system's counters. The renderer underneath
 * is a NullRenderer, so the tests judge the collected data and the number of frames handed on, not
 * pixels. ShaderGlobals stands apart and creates its own engines.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/QuietLog.h"

namespace engine::test {
namespace {

// The camera sits at z = -10 and looks at the origin, so a larger z is farther away. The base
// constructor has already set the 540 by 960 screen when it is made.
class RenderQueueTest : public RenderFixture {
 protected:
  RenderQueueTest() { MakeCamera({0, 2, -10}, {0, 0, 0}); }
  // Changes to the scene show up in the queue only after a step, so tests call this again after
  // each change they want to see.
  const RenderQueue& Frame() {
    Step();
    return render().lastFrame();
  }
  // Shared by the draws of a test, because batches are told apart by mesh pointer, not by equal
  // geometry.
  std::shared_ptr<Mesh> box = ProceduralMeshes::Box();
  std::shared_ptr<Mesh> ball = ProceduralMeshes::Sphere();
};

TEST_F(RenderQueueTest, DrawsSharingMaterialAndMeshFormOneBatch) {
  auto red = std::make_shared<Material>(Color::Red());
  auto blue = std::make_shared<Material>(Color::Blue());
  // Interleaved on purpose: sorting must bring the pairs together.
  for (int i = 0; i < 6; ++i) {
    // Gives blue ball, red box, red ball, blue box, red ball, red box, so no two neighbours share
    // both mesh and material.
    MakeMesh(i % 2 ? box : ball, i % 3 ? red : blue, {static_cast<float>(i) - 3.0f, 0, 0});
  }
  const RenderQueue& q = Frame();
  EXPECT_EQ(q.opaque.size(), 6u);
  uint32_t covered = 0;
  // A batch is a run of count items in the sorted opaque list, starting at first. Each item in the
  // run must match the batch, and the lengths must add up to the six draws.
  for (const DrawBatch& b : q.opaqueBatches) {
    for (uint32_t i = b.first; i < b.first + b.count; ++i) {
      EXPECT_EQ(q.opaque[i].mesh, b.mesh);
      EXPECT_EQ(q.opaque[i].material, b.material);
    }
    covered += b.count;
  }
  EXPECT_EQ(covered, 6u);
  // Materials {blue: 0, 3} {red: 1, 2, 4, 5}; meshes alternate: blue-ball, blue-box, red-ball, red-box.
  EXPECT_EQ(q.opaqueBatches.size(), 4u);
  EXPECT_EQ(render().stats().batches, 4);
}

// Visible and culled together account for the five renderers: the first and last box are seen, the
// three between are not.
TEST_F(RenderQueueTest, ObjectsOutsideTheViewAreCulledAndCounted) {
  auto mat = std::make_shared<Material>();
  MakeMesh(box, mat, {0, 0, 0});
  MakeMesh(box, mat, {0, 0, -30});   // behind the camera
  MakeMesh(box, mat, {60, 0, 0});    // far to the side
  MakeMesh(box, mat, {0, 0, 2000});  // beyond the far plane
  MakeMesh(box, mat, {3.2f, 0, 0});  // partly on screen (the portrait view is narrow)
  const RenderQueue& q = Frame();
  EXPECT_EQ(q.stats.meshesVisible, 2);
  EXPECT_EQ(q.stats.meshesCulled, 3);
}

TEST_F(RenderQueueTest, DisabledOrDestroyedRenderersAreNotDrawn) {
  auto mat = std::make_shared<Material>();
  MeshRenderer* a = MakeMesh(box, mat, {0, 0, 0});
  MeshRenderer* b = MakeMesh(box, mat, {1, 0, 0});
  MeshRenderer* c = MakeMesh(box, mat, {-1, 0, 0});
  EXPECT_EQ(Frame().opaque.size(), 3u);
  a->SetEnabled(false);
  b->gameObject().SetActive(false);
  // Destroy only marks the object, unlike DestroyImmediate in other tests, hence the extra step
  // before counting.
  Destroy(&c->gameObject());
  Step();  // the destruction lands at the end of this frame
  EXPECT_EQ(Frame().opaque.size(), 0u);
  // Only b returns: a is still disabled and c no longer exists.
  b->gameObject().SetActive(true);
  EXPECT_EQ(Frame().opaque.size(), 1u);
}

// The boxes are made in the order near, far, middle, so neither creation order nor its reverse
// would pass. Seen from z = -10 they lie 8, 18 and 13 away along z.
TEST_F(RenderQueueTest, TransparentDrawsComeBackToFront) {
  auto glass = std::make_shared<Material>(Color(1, 1, 1, 0.5f));
  glass->transparent = true;
  MakeMesh(box, glass, {0, 0, -2}, "near");
  MakeMesh(box, glass, {0, 0, 8}, "far");
  MakeMesh(box, glass, {0, 0, 3}, "middle");
  const RenderQueue& q = Frame();
  ASSERT_EQ(q.transparent.size(), 3u);
  EXPECT_TRUE(q.opaque.empty());
  EXPECT_GT(q.transparent[0].depth, q.transparent[1].depth);
  EXPECT_GT(q.transparent[1].depth, q.transparent[2].depth);
}

TEST_F(RenderQueueTest, SkinnedPartsFollowTheirBonesAndSkipDeadOnes) {
  GameObject* root = GameObject::Create("Body");
  GameObject* arm = GameObject::Create("Arm", &root->transform());
  arm->transform().SetLocalPosition({1, 0, 0});
  GameObject* head = GameObject::Create("Head", &root->transform());
  auto* body = root->AddComponent<SkinnedMeshRenderer>();
  body->AddPart(*arm, box, nullptr, {0, 0.5f, 0});
  body->AddPart(*head, ball, nullptr);
  // The root is moved and the arm turned after the parts were added, so the draws must take the
  // bones' pose at frame time and not the one at AddPart.
  root->transform().SetPosition({0, 1, 0});
  arm->transform().SetLocalRotation(math::AngleAxis(90, {0, 0, 1}));

  const RenderQueue& q = Frame();
  ASSERT_EQ(q.opaque.size(), 2u);
  Vec3 armPart(0);
  for (const DrawItem& d : q.opaque) {
    // The fourth column of a glm matrix holds its translation, here the part's place in the world.
    if (d.mesh == box.get()) armPart = Vec3(d.model[3]);
  }
  // Bone at (1, 1, 0) turned 90 degrees about z: the part's +0.5 y offset now points along -x.
  EXPECT_NEAR(glm::distance(armPart, Vec3(0.5f, 1, 0)), 0.0f, 1e-5f);
  Bounds b = body->worldBounds();
  EXPECT_TRUE(b.Contains({0.5f, 1, 0}));
  EXPECT_TRUE(b.Contains({0, 1.5f, 0}));  // the head sphere's top

  // Takes effect at once, so the part is left with a dead bone in the next frame; only the arm's
  // box is drawn.
  DestroyImmediate(head);
  EXPECT_EQ(Frame().opaque.size(), 1u);
}

// Scale comes first and makes the box 2 by 3 by 1; the quarter turn about y then swaps x and z,
// giving 1 by 3 by 2. No frame is needed to read the bounds.
TEST_F(RenderQueueTest, MeshRendererWorldBoundsFollowRotationAndScale) {
  MeshRenderer* r = MakeMesh(ProceduralMeshes::Box({2, 1, 1}), nullptr, {5, 0, 0});
  r->transform().SetLocalRotation(math::AngleAxis(90, {0, 1, 0}));
  r->transform().SetLocalScale({1, 3, 1});
  Bounds b = r->worldBounds();
  EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
  EXPECT_NEAR(b.Size().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.Size().y, 3.0f, 1e-4f);
  EXPECT_NEAR(b.Size().z, 2.0f, 1e-4f);
}

TEST_F(RenderQueueTest, LightFogAndGlobalDimReachTheFrame) {
  GameObject* sun = GameObject::Create("Sun");
  // Given with a length other than 1; the frame must carry it normalised.
  sun->transform().SetForward({0, -1, 1});
  auto* light = sun->AddComponent<DirectionalLight>();
  light->color = Color(1, 0.5f, 0.25f);
  // Intensity is multiplied into the colour, so red becomes 1 * 2 = 2 and green 0.5 * 2 = 1. The
  // result is not capped at 1.
  light->intensity = 2.0f;
  render().settings.fogStart = 5;
  render().settings.fogEnd = 50;
  Shader::SetGlobalFloat(Shader::kGlobalDim, 0.35f);
  Shader::SetGlobalColor("_Global_DimColor", Color(0.1f, 0.2f, 0.3f));
  const FrameLighting& l = Frame().lighting;
  EXPECT_NEAR(glm::distance(l.lightDirection, glm::normalize(Vec3(0, -1, 1))), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(l.lightColor.r, 2.0f);
  EXPECT_FLOAT_EQ(l.lightColor.g, 1.0f);
  EXPECT_TRUE(l.fog);
  EXPECT_FLOAT_EQ(l.fogEnd, 50.0f);
  EXPECT_FLOAT_EQ(l.dim, 0.35f);
  EXPECT_EQ(l.dimColor, Color(0.1f, 0.2f, 0.3f));
  // A fog range that ends before it starts turns fog off instead of dividing by zero.
  render().settings.fogEnd = 5;
  // Start and end are both 5 here, so a range of zero length counts as off too.
  EXPECT_FALSE(Frame().lighting.fog);
}

TEST_F(RenderQueueTest, BlobShadowLiesOnTheGroundAndFadesWithHeight) {
  GameObject* g = GameObject::Create("Prop");
  // The object stands below the ground height of 0.25, and the shadow is still expected on the
  // ground at its full radius.
  g->transform().SetPosition({1, 0, 2});
  auto* s = g->AddComponent<BlobShadow>();
  s->radius = 0.8f;
  s->groundHeight = 0.25f;
  s->fadeHeight = 2.0f;
  const RenderQueue& q = Frame();
  ASSERT_EQ(q.stats.blobShadows, 1);
  ASSERT_EQ(q.spriteVertices.size(), 4u);
  ASSERT_TRUE(q.spriteBatches.front().shadow);
  for (const SpriteVertex& v : q.spriteVertices) {
    // The tolerance leaves room for a small lift off the ground.
    EXPECT_NEAR(v.position.y, 0.25f, 0.02f);
    EXPECT_NEAR(std::abs(v.position.x - 1.0f), 0.8f, 1e-4f);
  }
  g->transform().SetPosition({1, 1.25f, 2});  // halfway to the fade height
  // The height above ground is 1.25 - 0.25 = 1, half of the fade height of 2, so half the opacity
  // is left.
  EXPECT_NEAR(s->currentOpacity(), s->opacity * 0.5f, 1e-5f);
  // The radius shrinks half as fast as the opacity: at half the fade height it is 0.75 of 0.8,
  // which is 0.6.
  EXPECT_NEAR(s->currentRadius(), 0.8f * 0.75f, 1e-5f);
  // At 4.75 above the ground the shadow is past its fade height and must not be collected at all.
  g->transform().SetPosition({1, 5, 2});
  EXPECT_EQ(Frame().stats.blobShadows, 0);
}

TEST_F(RenderQueueTest, ParticlesBecomeCameraFacingQuadsInWorldSpace) {
  ParticleSystemSettings settings;
  // No rate, no speed and a point shape leave exactly the one particle from Emit, resting at the
  // object's origin.
  settings.rateOverTime = 0;
  settings.startSpeed = 0;
  settings.startSize = 2.0f;
  settings.shape = ParticleShape::Point;
  settings.simulationSpace = ParticleSpace::Local;
  GameObject* g = GameObject::Create("Fx");
  g->transform().SetPosition({0, 3, 0});
  auto* ps = g->AddComponent<ParticleSystem>(settings);
  ps->Emit(1);
  const RenderQueue& q = Frame();
  ASSERT_EQ(q.stats.particles, 1);
  ASSERT_EQ(q.spriteVertices.size(), 4u);
  Vec3 centre(0);
  for (const SpriteVertex& v : q.spriteVertices) centre += v.position * 0.25f;
  EXPECT_NEAR(glm::distance(centre, Vec3(0, 3, 0)), 0.0f, 1e-4f);  // local space follows the object
  // Corners 1 and 3 are both neighbours of corner 0. If both edges are at right angles to the
  // camera's forward, the quad faces the camera. The length of 2 shows that startSize is the full
  // edge, not half of it.
  Vec3 edge = q.spriteVertices[1].position - q.spriteVertices[0].position;
  EXPECT_NEAR(glm::length(edge), 2.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(edge, q.camera.forward), 0.0f, 1e-4f);
  Vec3 side = q.spriteVertices[3].position - q.spriteVertices[0].position;
  EXPECT_NEAR(glm::dot(side, q.camera.forward), 0.0f, 1e-4f);
}

TEST_F(RenderQueueTest, SubmittedUiListsAreMergedForOneFrameOnly) {
  UiDrawList a, b;
  const Vec2 pos[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  a.AddQuad(nullptr, pos, uv, 0xFFFFFFFFu);
  b.AddQuad(nullptr, pos, uv, 0xFF0000FFu);
  // Shares its texture with the quad before it, so b holds one command of 12 indices. Commands are
  // not joined across lists: a's quad keeps its own, with 6 indices.
  b.AddQuad(nullptr, pos, uv, 0xFF00FF00u);
  render().SubmitUi(a);
  render().SubmitUi(b);
  const UiDrawList& merged = render().submittedUi();
  ASSERT_EQ(merged.commands.size(), 2u);
  EXPECT_EQ(merged.commands[1].firstIndex, 6u);
  EXPECT_EQ(merged.commands[1].indexCount, 12u);
  EXPECT_EQ(merged.indices[6], 4u);  // b's first vertex comes after a's four
  Step();
  EXPECT_EQ(render().stats().uiCommands, 2);
  EXPECT_TRUE(render().submittedUi().commands.empty());
  // Nothing was submitted since the last step, so the count falls to 0.
  Step();
  EXPECT_EQ(render().stats().uiCommands, 0);
}

TEST_F(RenderQueueTest, FramesNotDrawnAreNeitherCollectedNorHandedOnUnlessAScreenshotIsAsked) {
  auto* null = dynamic_cast<NullRenderer*>(&render().renderer());
  ASSERT_NE(null, nullptr);
  auto mat = std::make_shared<Material>();
  MakeMesh(box, mat, {0, 0, 0});
  Step();
  // Later counts are taken relative to this one.
  const int drawn = null->framesRendered();
  ASSERT_EQ(render().lastFrame().stats.meshesVisible, 1);

  render().SetDrawFrames(false);
  // Added while drawing is off. The visible count must stay at 1 until a frame is collected again,
  // and then become 2.
  MakeMesh(box, mat, {1, 0, 0});
  UiDrawList ui;
  const Vec2 pos[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ui.AddQuad(nullptr, pos, uv, 0xFFFFFFFFu);
  render().SubmitUi(ui);
  Step(3);
  EXPECT_EQ(null->framesRendered(), drawn);
  EXPECT_EQ(render().lastFrame().stats.meshesVisible, 1) << "the queue keeps the last frame drawn";
  EXPECT_TRUE(render().submittedUi().commands.empty()) << "what was submitted is still dropped with the frame";

  {
    support::QuietLog quiet;
    render().RequestScreenshot("/tmp/never-written.png");
    Step();
  }
  EXPECT_EQ(null->framesRendered(), drawn + 1) << "a screenshot collects its frame";
  EXPECT_EQ(render().lastFrame().stats.meshesVisible, 2);
  // The request covers one frame only; with drawing still off, this step adds none.
  Step();
  EXPECT_EQ(null->framesRendered(), drawn + 1);

  render().SetDrawFrames(true);
  Step();
  EXPECT_EQ(null->framesRendered(), drawn + 2);
}

TEST_F(RenderQueueTest, NullRendererTakesFramesButHasNoPixelsForAScreenshot) {
  // Emptied so that the search below finds only what this test logged.
  Log::ClearRunLog();
  render().RequestScreenshot("/tmp/never-written.png");
  Step();
  EXPECT_FALSE(render().lastScreenshotWritten());
  bool logged = false;
  for (const LogLine& l : Log::RunLog()) logged = logged || l.text.find("no pixels") != std::string::npos;
  EXPECT_TRUE(logged);
  Texture t;
  EXPECT_FALSE(render().CaptureFrame(t));
  EXPECT_EQ(render().renderer().Describe(), "null");
}

TEST_F(RenderQueueTest, WithoutACameraOnlyTheUiIsCollected) {
  // Removes the fixture's camera at once, so the very next frame has none.
  DestroyImmediate(&Camera::main()->gameObject());
  MakeMesh(box, nullptr, {0, 0, 0});
  const RenderQueue& q = Frame();
  EXPECT_FALSE(q.camera.valid);
  EXPECT_TRUE(q.opaque.empty());
}

// Uses no fixture, because it needs two engines of its own, one after the other. The first is gone
// when its block ends, and the second must start from 0 and a clear colour.
TEST(ShaderGlobals, ValuesBelongToTheirEngine) {
  support::QuietLog quiet;
  {
    Engine first;
    Shader::SetGlobalFloat(Shader::kGlobalDim, 0.7f);
    Shader::SetGlobalColor(Shader::kGlobalDimColor, Color::Red());
    // Read by its text name after being set through the constant, so both must reach the same
    // value.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Global_Dim"), 0.7f);
    EXPECT_EQ(Shader::GetGlobalColor("_Global_DimColor"), Color::Red());
    Shader::SetGlobalFloat(Shader::kGlobalDim, 0.2f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::kGlobalDim), 0.2f);
  }
  Engine second;
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::kGlobalDim), 0.0f);
  EXPECT_EQ(Shader::GetGlobalColor(Shader::kGlobalDimColor), Color::Clear());
}

}  // namespace
}  // namespace engine::test
