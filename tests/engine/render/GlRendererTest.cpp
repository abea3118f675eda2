#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "engine/math/MathUtil.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenMaterial.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/engine/render/TestSkins.h"

namespace engine::test {
namespace {

class GlRendererTest : public GlFixture {
 protected:
  std::shared_ptr<Material> Flat(const Color& c) {
    auto m = std::make_shared<Material>(c);
    m->unlit = true;
    return m;
  }
  int cx() const { return frame_.width() / 2; }
  int cy() const { return frame_.height() / 2; }
  std::shared_ptr<Mesh> box = ProceduralMeshes::Box();
};

TEST_F(GlRendererTest, ObjectAheadIsVisibleWithPlusXOnTheRightAndPlusYAbove) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::Black();
  MakeMesh(box, Flat(Color::Red()), {0, 0, 6});
  MakeMesh(box, Flat(Color::Green()), {1.6f, 0, 6});
  MakeMesh(box, Flat(Color::Blue()), {0, 2.5f, 6});
  MakeMesh(box, Flat(Color::White()), {0, 0, -6});  // behind: never seen
  Shoot();
  EXPECT_TRUE(Near(At(cx(), cy()), Color::Red()));
  // Find the green and blue boxes by scanning out from the centre.
  int greenX = -1, blueY = -1;
  for (int x = 0; x < frame_.width(); ++x) {
    if (Near(At(x, cy()), Color::Green())) greenX = x;
  }
  for (int y = 0; y < frame_.height(); ++y) {
    if (Near(At(cx(), y), Color::Blue()) && blueY < 0) blueY = y;
  }
  EXPECT_GT(greenX, cx());
  ASSERT_GE(blueY, 0);
  EXPECT_LT(blueY, cy());  // above the centre: rows count down from the top
  EXPECT_TRUE(Near(At(2, 2), Color::Black()));
}

TEST_F(GlRendererTest, ASkinBendsWithItsBonesAndWearsADarkOutline) {
  Camera* cam = MakeCamera({0, 1, -10}, {0, 1, 0});
  cam->backgroundColor = Color::White();
  GameObject* root = GameObject::Create("Bar");
  GameObject* lower = GameObject::Create("Lower", &root->transform());
  GameObject* upper = GameObject::Create("Upper", &lower->transform());
  upper->transform().SetLocalPosition({1.5f, 1, 0});
  auto* r = root->AddComponent<SkinnedMeshRenderer>();
  r->SetSkin(MakeBarSkin());
  r->bones = {Ref<GameObject>(lower), Ref<GameObject>(upper)};
  r->materials = {Flat(Color::Red()), Flat(Color::Blue())};
  r->outlineColor = Color::Black();
  r->outlineWidth = 3;
  Shoot();
  EXPECT_TRUE(Near(AtWorld({0, 0.1f, -0.25f}), Color::Red()));
  EXPECT_TRUE(Near(AtWorld({1.5f, 1.95f, -0.25f}), Color::Blue())) << "the top follows its bone";
  EXPECT_TRUE(Near(AtWorld({0, 1.95f, -0.25f}), Color::White())) << "and has left its bind pose";
  // Out from the red half to the left, within a few pixels, lies the outline (a box's hull is its faces
  // pushed out one by one, so a gap may come first).
  const Vec3 s = Camera::main()->WorldToScreenPoint({0, 0.1f, -0.25f});
  const int row = frame_.height() - 1 - static_cast<int>(s.y);
  int x = static_cast<int>(s.x);
  while (x > 0 && Near(At(x, row), Color::Red())) --x;
  float darkest = 1;
  for (int k = 0; k < 8; ++k) darkest = std::min(darkest, At(x - k, row).Luma());
  EXPECT_LT(darkest, 0.25f) << "a dark edge round the silhouette";
  r->outlineWidth = 0;
  Shoot();
  darkest = 1;
  for (int k = 0; k < 8; ++k) darkest = std::min(darkest, At(x - k, row).Luma());
  EXPECT_GT(darkest, 0.25f) << "no edge without a width";
  EXPECT_EQ(gl_->skinCopies(), 1u);
}

// Skins have no texture coordinates: a textured material is wrapped round each submesh in the bind pose.
TEST_F(GlRendererTest, ATexturedSkinMaterialIsWrappedRoundItsPartAndMovesWithTheBones) {
  Camera* cam = MakeCamera({0, 1, -10}, {0, 1, 0});
  cam->backgroundColor = Color::Black();
  GameObject* root = GameObject::Create("Bar");
  GameObject* lower = GameObject::Create("Lower", &root->transform());
  GameObject* upper = GameObject::Create("Upper", &lower->transform());
  upper->transform().SetLocalPosition({0, 1, 0});
  auto* r = root->AddComponent<SkinnedMeshRenderer>();
  r->SetSkin(MakeBarSkin());
  r->bones = {Ref<GameObject>(lower), Ref<GameObject>(upper)};
  r->outlineWidth = 0;
  // Sixteen stripes round the bar, red on the even ones; the camera sees the bar's back (-z), where the
  // texture's edges meet, a quarter of the way round.
  auto stripes = std::make_shared<Texture>(16, 1);
  stripes->filter = false;
  for (int i = 0; i < 16; ++i) {
    uint8_t* p = &stripes->mutablePixels()[static_cast<size_t>(i) * 4];
    p[0] = i % 2 ? 0 : 255, p[1] = 0, p[2] = i % 2 ? 255 : 0, p[3] = 255;
  }
  stripes->MarkChanged();
  auto printed = Flat(Color::White());
  printed->texture = stripes;
  auto plain = Flat(Color::Green());
  r->materials = {plain, printed};
  // Points across the seen face, each well inside one stripe, with the stripe's colour.
  struct Sample {
    float x;
    Color color;
  };
  std::vector<Sample> samples;
  for (float x = -0.22f; x <= 0.22f; x += 0.005f) {
    const float u = std::atan2(x, -0.25f) / (2 * math::kPi) + 0.5f;
    const float texel = u * 16.0f;
    const float inside = texel - std::floor(texel);
    if (inside < 0.3f || inside > 0.7f) continue;
    samples.push_back({x, static_cast<int>(texel) % 2 ? Color::Blue() : Color::Red()});
  }
  ASSERT_GE(samples.size(), 8u);
  Shoot();
  int reds = 0, blues = 0;
  for (const Sample& s : samples) {
    EXPECT_TRUE(Near(AtWorld({s.x, 1.5f, -0.25f}), s.color)) << "upper half at x " << s.x;
    (s.color.r > 0.5f ? reds : blues) += 1;
    EXPECT_TRUE(Near(AtWorld({s.x, 0.5f, -0.25f}), Color::Green())) << "the untextured half is its colour";
  }
  EXPECT_GT(reds, 1);
  EXPECT_GT(blues, 1);
  // Carried 1.5 m aside (where a world-space wrap would show it a stripe or two), the pattern goes with it.
  lower->transform().SetLocalPosition({1.5f, 0, 0});
  Shoot();
  for (const Sample& s : samples) {
    EXPECT_TRUE(Near(AtWorld({1.5f + s.x, 1.5f, -0.25f}), s.color)) << "moved upper half at x " << s.x;
  }
  // A white texture is the plain colour: the texture only multiplies, the rest of the shading is the same.
  lower->transform().SetLocalPosition({0, 0, 0});
  r->materials = {plain, Flat(Color::Green())};
  const std::vector<uint8_t> untextured = Shoot().pixels();
  auto white = std::make_shared<Texture>(1, 1);
  std::fill(white->mutablePixels().begin(), white->mutablePixels().end(), uint8_t{255});
  white->MarkChanged();
  r->materials[1] = Flat(Color::Green());
  r->materials[1]->texture = white;
  EXPECT_TRUE(Shoot().pixels() == untextured);
}

TEST_F(GlRendererTest, BackFacesAreCulledUnlessTheMaterialIsDoubleSided) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::Black();
  auto floor = ProceduralMeshes::Plane(40, 40);  // faces +y
  MakeMesh(floor, Flat(Color::Green()), {0, -1, 20});
  MeshRenderer* ceiling = MakeMesh(floor, Flat(Color::Red()), {0, 1, 20});
  Shoot();
  EXPECT_TRUE(Near(At(cx(), frame_.height() - 20), Color::Green())) << "the floor's top faces the camera";
  EXPECT_TRUE(Near(At(cx(), 20), Color::Black())) << "the ceiling shows its back: culled";
  auto both = Flat(Color::Red());
  both->doubleSided = true;
  ceiling->material = both;
  Shoot();
  EXPECT_TRUE(Near(At(cx(), 20), Color::Red()));
}

TEST_F(GlRendererTest, LitFacesAreBrighterThanShadedOnesAndShadeKeepsTheAmbient) {
  Camera* cam = MakeCamera({3, 3, -3}, {0, 0, 0});
  cam->backgroundColor = Color::Black();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetForward(glm::normalize(Vec3(0.4f, -1.0f, 0.3f)));  // from above, a little from -x
  sun->AddComponent<DirectionalLight>();
  MakeMesh(ProceduralMeshes::Box(Vec3(2)), std::make_shared<Material>(Color(0.9f, 0.6f, 0.3f)), {0, 0, 0});
  Shoot();
  Pixel top = AtWorld({0, 1, 0});
  Pixel front = AtWorld({0, 0, -1});  // faces the camera, partly towards the light
  Pixel side = AtWorld({1, 0, 0});    // +x faces away from the light
  EXPECT_GT(top.Luma(), side.Luma() * 1.3f);
  EXPECT_GE(front.Luma(), side.Luma());
  EXPECT_GT(side.Luma(), 0.15f) << "ambient light reaches the shaded side";
  // Colour survives lighting: still orange on both sides.
  EXPECT_GT(top.r, top.g);
  EXPECT_GT(side.g, side.b);
}

TEST_F(GlRendererTest, TheRimLightsGrazingEdgesOnlyOfMaterialsThatHaveOne) {
  // Two spheres side by side, alike but for the rim: near their outlines (surfaces turned away from the eye)
  // the rimmed one is brighter; where they face the camera they match.
  Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
  cam->backgroundColor = Color::Black();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetForward(glm::normalize(Vec3(0.0f, 0.0f, 1.0f)));  // from behind the camera
  sun->AddComponent<DirectionalLight>();
  auto rimmed = std::make_shared<Material>(Color(0.4f, 0.4f, 0.8f));
  rimmed->rimStrength = 0.8f;
  rimmed->rimPower = 2.5f;
  auto plain = std::make_shared<Material>(*rimmed);
  plain->rimStrength = 0;
  auto sphere = ProceduralMeshes::Sphere(1.0f, 48, 24);
  MakeMesh(sphere, rimmed, {-1.2f, 0, 0});
  MakeMesh(sphere, plain, {1.2f, 0, 0});
  Shoot();
  EXPECT_NEAR(AtWorld({-1.2f, 0, -1}).Luma(), AtWorld({1.2f, 0, -1}).Luma(), 0.02f)
      << "facing the eye the rim adds nearly nothing";
  const float edge = 0.93f;  // just inside the outline, seen from the camera
  EXPECT_GT(AtWorld({-1.2f + edge, 0, -0.2f}).Luma(), AtWorld({1.2f - edge, 0, -0.2f}).Luma() + 0.08f);
}

TEST_F(GlRendererTest, GlobalDimBlendsModelsTowardsTheDimColourButNotTheBackground) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color(0, 1, 0);
  MakeMesh(box, Flat(Color::White()), {0, 0, 4});
  Shoot();
  EXPECT_TRUE(Near(At(cx(), cy()), Color::White()));
  Shader::SetGlobalColor(Shader::kGlobalDimColor, Color(0, 0, 1));
  Shader::SetGlobalFloat(Shader::kGlobalDim, 1.0f);
  Shoot();
  EXPECT_TRUE(Near(At(cx(), cy()), Color(0, 0, 1)));
  EXPECT_TRUE(Near(At(2, 2), Color(0, 1, 0)));
  Shader::SetGlobalFloat(Shader::kGlobalDim, 0.5f);
  Shoot();
  EXPECT_TRUE(Near(At(cx(), cy()), Color(0.5f, 0.5f, 1.0f), 3.0f / 255.0f));
}

TEST_F(GlRendererTest, FogTakesFarObjectsToTheFogColour) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::Black();
  render().settings.fog = true;
  render().settings.fogColor = Color(1, 0, 0);
  render().settings.fogStart = 10;
  render().settings.fogEnd = 60;
  MakeMesh(box, Flat(Color::White()), {0, 0, 4});
  MakeMesh(ProceduralMeshes::Box(Vec3(60)), Flat(Color::White()), {0, 0, 100});
  MakeMesh(ProceduralMeshes::Box(Vec3(6)), Flat(Color::White()), {-6, 0, 35});
  Shoot();
  EXPECT_TRUE(Near(At(cx(), cy()), Color::White()));
  EXPECT_TRUE(Near(At(cx(), cy() - 150), Color(1, 0, 0)));  // the far wall, above the near box
  Pixel mid = AtWorld({-6, 0, 32});                         // half way into the fog
  EXPECT_NEAR(mid.r, 1.0f, 0.01f);
  EXPECT_NEAR(mid.g, 0.5f, 0.06f);
}

TEST_F(GlRendererTest, BlobShadowDarkensTheGroundUnderItsObject) {
  MakeCamera({0, 6, -6}, {0, 0, 0});
  MakeMesh(ProceduralMeshes::Plane(20, 20), std::make_shared<Material>(Color(0.8f, 0.8f, 0.8f)), {0, 0, 0});
  GameObject* prop = GameObject::Create("Prop");
  prop->transform().SetPosition({1, 1, 0});
  auto* shadow = prop->AddComponent<BlobShadow>();
  shadow->radius = 1.0f;
  shadow->opacity = 0.6f;
  Shoot();
  Pixel under = AtWorld({1, 0, 0});
  Pixel beside = AtWorld({-2, 0, 0});
  Pixel edge = AtWorld({1.95f, 0, 0});
  EXPECT_LT(under.Luma(), beside.Luma() * 0.75f);
  EXPECT_GT(edge.Luma(), under.Luma());  // soft edge
}

TEST_F(GlRendererTest, ParticlesShowAsRoundDots) {
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  cam->backgroundColor = Color::Black();
  ParticleSystemSettings s;
  s.rateOverTime = 0;
  s.startSpeed = 0;
  s.startSize = 2.0f;
  s.softness = 0.0f;
  s.shape = ParticleShape::Point;
  s.startColor = Color(0, 1, 0, 1);
  GameObject* g = GameObject::Create("Fx");
  g->AddComponent<ParticleSystem>(s)->Emit(1);
  Shoot();
  EXPECT_TRUE(Near(At(cx(), cy()), Color(0, 1, 0)));
  // A round dot, not a square: the quad's corner stays empty.
  EXPECT_TRUE(Near(AtWorld({0.95f, 0.95f, 0}), Color::Black()));
  EXPECT_TRUE(Near(AtWorld({0.9f, 0, 0}), Color(0, 1, 0)));
}

TEST_F(GlRendererTest, UiIsDrawnInScreenPixelsFromTheTopLeftOverTheScene) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::Black();
  MakeMesh(ProceduralMeshes::Box(Vec3(10)), Flat(Color::White()), {0, 0, 8});
  UiDrawList ui;
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec2 corner[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  ui.AddQuad(nullptr, corner, uv, UiDrawList::Pack(Color::Red()));
  const Vec2 centre[4] = {{220, 430}, {320, 430}, {320, 530}, {220, 530}};
  ui.AddQuad(nullptr, centre, uv, UiDrawList::Pack(Color(0, 0, 1, 0.5f)));
  render().SubmitUi(ui);
  Shoot();
  EXPECT_TRUE(Near(At(10, 10), Color::Red()));
  EXPECT_TRUE(Near(At(10, 60), Color::White()));
  // Half transparent blue over the white box.
  EXPECT_TRUE(Near(At(270, 480), Color(0.5f, 0.5f, 1.0f), 3.0f / 255.0f));
  // Submissions last one frame.
  Shoot();
  EXPECT_TRUE(Near(At(10, 10), Color::White()));
}

TEST_F(GlRendererTest, UiTexturesUploadLazilyAndFollowTheirVersion) {
  MakeCamera({0, 0, 0}, {0, 0, 1})->backgroundColor = Color::Black();
  Texture tex(2, 2);
  auto paint = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = &tex.mutablePixels()[static_cast<size_t>((y * 2 + x) * 4)];
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
  };
  tex.filter = false;
  paint(0, 0, 255, 0, 0);  // top-left red
  paint(1, 0, 0, 255, 0);
  paint(0, 1, 0, 0, 255);
  paint(1, 1, 255, 255, 255);
  tex.MarkChanged();
  UiDrawList ui;
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec2 pos[4] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
  ui.AddQuad(&tex, pos, uv, 0xFFFFFFFFu);
  render().SubmitUi(ui);
  Shoot();
  EXPECT_TRUE(Near(At(150, 150), Color::Red()));
  EXPECT_TRUE(Near(At(250, 150), Color::Green()));
  EXPECT_TRUE(Near(At(150, 250), Color::Blue()));
  EXPECT_EQ(gl_->resources().textureCount(), 1u);

  paint(0, 0, 255, 255, 0);
  render().SubmitUi(ui);
  Shoot();
  EXPECT_TRUE(Near(At(150, 150), Color::Red())) << "same version: the GPU copy is kept";
  tex.MarkChanged();
  render().SubmitUi(ui);
  Shoot();
  EXPECT_TRUE(Near(At(150, 150), Color(1, 1, 0)));
  EXPECT_EQ(gl_->resources().textureCount(), 1u);
}

TEST_F(GlRendererTest, AnAlphaTextureDrawsAsTintedWhiteWithItsCoverage) {
  MakeCamera({0, 0, 0}, {0, 0, 1})->backgroundColor = Color::Black();
  // Three texels a row: rows that are not a multiple of four bytes must still go up unskewed.
  Texture tex(3, 2, TextureFormat::Alpha8);
  tex.filter = false;
  const uint8_t coverage[6] = {255, 128, 0, 0, 255, 255};
  std::copy(coverage, coverage + 6, tex.mutablePixels().begin());
  tex.MarkChanged();
  UiDrawList ui;
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec2 pos[4] = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
  ui.AddQuad(&tex, pos, uv, UiDrawList::Pack(Color(1, 0.5f, 0)));
  render().SubmitUi(ui);
  Shoot();
  const float tolerance = 3.0f / 255.0f;
  EXPECT_TRUE(Near(At(50, 50), Color(1, 0.5f, 0), tolerance)) << "full coverage: the vertex colour";
  EXPECT_TRUE(Near(At(150, 50), Color(0.5f, 0.25f, 0), tolerance)) << "half coverage blends half";
  EXPECT_TRUE(Near(At(250, 50), Color::Black(), tolerance));
  EXPECT_TRUE(Near(At(50, 150), Color::Black(), tolerance)) << "second row starts at its own first texel";
  EXPECT_TRUE(Near(At(150, 150), Color(1, 0.5f, 0), tolerance));
  EXPECT_TRUE(Near(At(250, 150), Color(1, 0.5f, 0), tolerance));
}

TEST_F(GlRendererTest, ARectangleChangeUploadsOnlyThatRectangleFromTheWholeRows) {
  MakeCamera({0, 0, 0}, {0, 0, 1})->backgroundColor = Color::Black();
  // An atlas of 5x3 coverage texels, drawn 60 pixels a texel.
  Texture tex(5, 3, TextureFormat::Alpha8);
  tex.filter = false;
  tex.MarkChanged();
  UiDrawList ui;
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec2 pos[4] = {{0, 0}, {300, 0}, {300, 180}, {0, 180}};
  ui.AddQuad(&tex, pos, uv, UiDrawList::Pack(Color::White()));
  render().SubmitUi(ui);
  Shoot();
  EXPECT_TRUE(Near(At(30, 30), Color::Black()));
  // Two "glyphs": a 2x2 block at texel (3, 1) and one texel at (1, 0); each says where it wrote.
  auto& px = tex.mutablePixels();
  for (int y = 1; y < 3; ++y) {
    for (int x = 3; x < 5; ++x) px[static_cast<size_t>(y * 5 + x)] = 255;
  }
  tex.MarkChanged(3, 1, 2, 2);
  px[1] = 255;
  tex.MarkChanged(1, 0, 1, 1);
  // A texel written without a change: a whole upload would show it, the rectangles' upload must not.
  px[static_cast<size_t>(2 * 5 + 0)] = 255;
  render().SubmitUi(ui);
  Shoot();
  const float tolerance = 3.0f / 255.0f;
  for (auto [x, y] : {std::pair{3, 1}, {4, 1}, {3, 2}, {4, 2}, {1, 0}}) {
    SCOPED_TRACE("texel " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_TRUE(Near(At(x * 60 + 30, y * 60 + 30), Color::White(), tolerance));
  }
  for (auto [x, y] : {std::pair{0, 0}, {2, 1}, {0, 1}, {2, 2}}) {
    SCOPED_TRACE("texel " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_TRUE(Near(At(x * 60 + 30, y * 60 + 30), Color::Black(), tolerance));
  }
  EXPECT_TRUE(Near(At(30, 150), Color::Black(), tolerance)) << "outside the rectangles: not uploaded";
  tex.MarkChanged();
  render().SubmitUi(ui);
  Shoot();
  EXPECT_TRUE(Near(At(30, 150), Color::White(), tolerance)) << "a whole change uploads the whole image";
}

TEST_F(GlRendererTest, MaterialTextureStandsUprightOnAFaceAndTransparencyBlends) {
  MakeCamera({0, 0, 0}, {0, 0, 1})->backgroundColor = Color::Black();
  auto tex = std::make_shared<Texture>(2, 2);
  tex->filter = false;
  const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::copy(texels, texels + 16, tex->mutablePixels().begin());
  tex->MarkChanged();
  auto textured = Flat(Color::White());
  textured->texture = tex;
  MakeMesh(ProceduralMeshes::Box(Vec3(4)), textured, {0, 0, 8});
  auto glass = Flat(Color(1, 1, 1, 0.5f));
  glass->transparent = true;
  MakeMesh(ProceduralMeshes::Box(Vec3(0.5f)), glass, {0, 0, 4});
  Shoot();
  const int q = 100;  // well inside each quarter of the big box's near face
  EXPECT_TRUE(Near(At(cx() - q, cy() - q), Color::Red())) << "texture's top-left at the face's top-left";
  EXPECT_TRUE(Near(At(cx() + q, cy() - q), Color::Green()));
  EXPECT_TRUE(Near(At(cx() - q, cy() + q), Color::Blue()));
  // The small glass box covers the centre: the red quarter shows through it, half and half with white.
  EXPECT_TRUE(Near(At(cx() - 20, cy() - 20), Color(1, 0.5f, 0.5f), 3.0f / 255.0f));
}

TEST_F(GlRendererTest, GpuCopiesOfMeshesNobodyDrawsAreFreed) {
  Screen::Set(32, 32);  // pixels do not matter here, frames do
  MakeCamera({0, 0, 0}, {0, 0, 1});
  MeshRenderer* r = MakeMesh(ProceduralMeshes::Sphere(), Flat(Color::White()), {0, 0, 4});
  MakeMesh(box, Flat(Color::White()), {0, 0, 6});
  Step();
  EXPECT_EQ(gl_->resources().meshCount(), 2u);
  DestroyImmediate(&r->gameObject());
  Step(static_cast<int>(GlResourceCache::kEvictAfterFrames) + 2);
  EXPECT_EQ(gl_->resources().meshCount(), 1u);
}

TEST_F(GlRendererTest, EditedMeshIsUploadedAgain) {
  MakeCamera({0, 0, 0}, {0, 0, 1})->backgroundColor = Color::Black();
  auto mesh = ProceduralMeshes::Box(Vec3(0.5f));
  MakeMesh(mesh, Flat(Color::White()), {0, 0, 4});
  Shoot();
  EXPECT_TRUE(Near(At(cx() + 60, cy()), Color::Black()));
  for (MeshVertex& v : mesh->mutableVertices()) v.position *= 4.0f;
  mesh->MarkChanged();
  Shoot();
  EXPECT_TRUE(Near(At(cx() + 60, cy()), Color::White()));
}

/// How many RGBA pixels differ by more than `tolerance` (0..255) on some channel.
int PixelsApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
  if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()) / 4);
  int count = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    bool apart = false;
    for (size_t c = 0; c < 3; ++c) apart = apart || std::abs(int(a[i + c]) - int(b[i + c])) > tolerance;
    count += apart ? 1 : 0;
  }
  return count;
}

ScreenMaterial Graded(void (*edit)(ScreenMaterial&)) {
  ScreenMaterial m;
  edit(m);
  return m;
}

TEST_F(GlRendererTest, PostEffectGradesTheSceneButNotTheUiOverIt) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::Red();
  struct Case {
    const char* name;
    ScreenMaterial effect;
    Color scene;
  };
  const Case cases[] = {
      {"defaults", ScreenMaterial(), Color::Red()},
      {"saturation 0", Graded([](ScreenMaterial& m) { m.saturation = 0; }), Color(0.299f, 0.299f, 0.299f)},
      {"half tint", Graded([](ScreenMaterial& m) { m.tint = Color(0.5f, 0.5f, 0.5f); }), Color(0.5f, 0, 0)},
      {"contrast 0", Graded([](ScreenMaterial& m) { m.contrast = 0; }), Color(0.5f, 0.5f, 0.5f)},
  };
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec2 corner[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  for (const Case& c : cases) {
    cam->postEffect = std::make_shared<const ScreenMaterial>(c.effect);
    UiDrawList ui;
    ui.AddQuad(nullptr, corner, uv, UiDrawList::Pack(Color::Green()));
    render().SubmitUi(ui);
    Shoot();
    EXPECT_TRUE(Near(At(cx(), cy()), c.scene)) << c.name;
    EXPECT_TRUE(Near(At(10, 10), Color::Green())) << c.name << ": the UI is drawn after the effect";
  }
}

TEST_F(GlRendererTest, VignetteDarkensTheCornersAndLeavesTheCentre) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::White();
  ScreenMaterial m;
  m.vignette = 1;
  m.vignetteColor = Color(0, 0, 1);
  cam->postEffect = std::make_shared<const ScreenMaterial>(m);
  Shoot();
  EXPECT_TRUE(Near(At(cx(), cy()), Color::White()));
  EXPECT_TRUE(Near(At(0, 0), Color(0, 0, 1), 4.0f / 255.0f));
  EXPECT_TRUE(Near(At(frame_.width() - 1, frame_.height() - 1), Color(0, 0, 1), 4.0f / 255.0f));
  Pixel edge = At(0, cy());
  EXPECT_GT(edge.r, 0.2f);
  EXPECT_LT(edge.r, 0.9f) << "the sides are on the way to the corners' colour";
}

TEST_F(GlRendererTest, PostEffectWithDefaultsGivesThePlainFrame) {
  Camera* cam = MakeCamera({3, 3, -3}, {0, 0, 0});
  GameObject::Create("Sun")->AddComponent<DirectionalLight>();
  MakeMesh(ProceduralMeshes::Box(Vec3(2)), std::make_shared<Material>(Color(0.9f, 0.6f, 0.3f)), {0, 0, 0});
  auto glass = Flat(Color(0.2f, 0.4f, 1, 0.5f));
  glass->transparent = true;
  MakeMesh(box, glass, {0.5f, 1.8f, -0.5f});
  // The very first frame can differ from the ones after it by an edge pixel (Mesa settles its variants
  // while it draws it): compare settled frames.
  Shoot();
  const std::vector<uint8_t> plain = Shoot().pixels();
  cam->postEffect = std::make_shared<const ScreenMaterial>();
  // Mesa draws the window upside down internally, so a triangle's edge pixels and the last bit of an
  // interpolated colour can come out differently in a texture: allow that, nothing more.
  EXPECT_LE(PixelsApart(Shoot().pixels(), plain, 1), 8);
  cam->postEffect = std::make_shared<const ScreenMaterial>(Graded([](ScreenMaterial& m) { m.saturation = 0; }));
  EXPECT_GT(PixelsApart(Shoot().pixels(), plain, 1), 1000);
  cam->postEffect.reset();
  EXPECT_EQ(PixelsApart(Shoot().pixels(), plain, 1), 0);
}

TEST_F(GlRendererTest, WarmUpDrawsNothingAndChangesNoPixelOfTheFramesAfterIt) {
  Camera* cam = MakeCamera({3, 3, -3}, {0, 0, 0});
  cam->backgroundColor = Color(0.3f, 0.5f, 0.7f);
  GameObject::Create("Sun")->AddComponent<DirectionalLight>();
  MakeMesh(ProceduralMeshes::Box(Vec3(2)), std::make_shared<Material>(Color(0.9f, 0.6f, 0.3f)), {0, 0, 0});
  auto glass = Flat(Color(0.2f, 0.4f, 1, 0.5f));
  glass->transparent = true;
  MakeMesh(box, glass, {0.5f, 1.8f, -0.5f});
  const std::vector<uint8_t> plain = Shoot().pixels();

  gl_->WarmUp();
  Texture warm;
  ASSERT_TRUE(gl_->Capture(warm));
  int lit = 0;
  for (size_t i = 0; i + 3 < warm.pixels().size(); i += 4) {
    lit += warm.pixels()[i] + warm.pixels()[i + 1] + warm.pixels()[i + 2] > 0 ? 1 : 0;
  }
  EXPECT_EQ(lit, 0) << "every draw of the warm-up has zero area: only the black clear shows";
  EXPECT_EQ(Shoot().pixels(), plain);
}

TEST_F(GlRendererTest, ProgramsBuiltLaterWaitForAFrameThatDrawsAndThenDrawTheSamePixels) {
  Camera* cam = MakeCamera({3, 3, -3}, {0, 0, 0});
  cam->backgroundColor = Color(0.3f, 0.5f, 0.7f);
  GameObject::Create("Sun")->AddComponent<DirectionalLight>();
  MakeMesh(ProceduralMeshes::Box(Vec3(2)), std::make_shared<Material>(Color(0.9f, 0.6f, 0.3f)), {0, 0, 0});
  const std::vector<uint8_t> eager = Shoot().pixels();

  std::string error;
  auto later = GlRenderer::Create(&Window::GetProcAddress, window_->isGles(), &error, /*programsLater=*/true);
  ASSERT_NE(later, nullptr) << error;
  gl_ = later.get();
  render().SetRenderer(std::move(later));
  EXPECT_FALSE(gl_->programsBuilt());
  cam->gameObject().SetActive(false);  // no camera and no UI: the frame is a clear
  Shoot();
  EXPECT_FALSE(gl_->programsBuilt()) << "a frame with nothing to draw builds no program";
  cam->gameObject().SetActive(true);
  EXPECT_EQ(Shoot().pixels(), eager);
  EXPECT_TRUE(gl_->programsBuilt());
}

TEST_F(GlRendererTest, WarmUpBuildsDeferredProgramsFirst) {
  std::string error;
  auto later = GlRenderer::Create(&Window::GetProcAddress, window_->isGles(), &error, /*programsLater=*/true);
  ASSERT_NE(later, nullptr) << error;
  EXPECT_TRUE(later->WarmUp());
  EXPECT_TRUE(later->programsBuilt());
}

TEST_F(GlRendererTest, PostEffectTargetFollowsTheFrameSize) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::Red();
  cam->postEffect = std::make_shared<const ScreenMaterial>(Graded([](ScreenMaterial& m) { m.saturation = 0; }));
  const Color grey(0.299f, 0.299f, 0.299f);
  Screen::Set(200, 120);
  Shoot();
  ASSERT_EQ(frame_.width(), 200);
  EXPECT_TRUE(Near(At(199, 0), grey));
  Screen::Set(540, 960);  // larger: a target kept from the small frame would leave most of it empty
  Shoot();
  EXPECT_TRUE(Near(At(539, 0), grey));
  EXPECT_TRUE(Near(At(2, 958), grey));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Pixels of one row across the slanted edges of a white diamond on black that are neither (0.1..0.9).
int BlendedEdgePixels(const Texture& frame, int row) {
  int blended = 0;
  for (int x = 0; x < frame.width(); ++x) {
    const float l = PixelAt(frame, x, row).Luma();
    blended += (l > 0.1f && l < 0.9f) ? 1 : 0;
  }
  return blended;
}

TEST_F(GlRendererTest, SlantedEdgesAreSmoothedByMultisamplingOrThePostEffectsFilter) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::Black();
  auto white = std::make_shared<Material>(Color::White());
  white->unlit = true;
  MeshRenderer* diamond = MakeMesh(ProceduralMeshes::Box(Vec3(2)), white, {0, 0, 8});
  diamond->transform().SetRotation(math::FromEuler(Vec3(0, 0, 37)));
  EXPECT_EQ(gl_->multisampling(), 1) << "multisampling is off unless asked for";
  struct Case {
    int samples;
    bool post;
    float smoothing;
    bool smooth;
  };
  for (const Case c : {Case{4, false, 0, true}, Case{4, true, 0, true}, Case{1, false, 0, false},
                       Case{1, true, 0, false}, Case{1, true, 1, true}, Case{1, true, 0.5f, true}}) {
    gl_->SetMultisampling(c.samples);
    auto effect = std::make_shared<ScreenMaterial>();
    effect->edgeSmoothing = c.smoothing;
    cam->postEffect = c.post ? effect : nullptr;
    Shoot();
    const std::string what = std::to_string(c.samples) + " samples" + (c.post ? ", post effect" : "") + ", smoothing " +
                             std::to_string(c.smoothing);
    // Rows above, at and below the centre each cross two slanted edges.
    int blended = 0;
    for (int row : {cy() - 40, cy(), cy() + 40}) blended += BlendedEdgePixels(frame_, row);
    EXPECT_EQ(gl_->multisampling(), c.samples) << what;
    if (c.smooth) {
      EXPECT_GE(blended, 3) << what;
    } else {
      EXPECT_EQ(blended, 0) << what;
    }
    // Flat areas keep their colour.
    EXPECT_GT(At(cx(), cy()).Luma(), 0.95f) << what;
    EXPECT_LT(At(2, 2).Luma(), 0.05f) << what;
  }
}

TEST_F(GlRendererTest, ASmallerRenderScaleStretchesTheFinishedSceneOverTheWindowUnderASharpUi) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->backgroundColor = Color::Red();
  auto white = std::make_shared<Material>(Color::White());
  white->unlit = true;
  MeshRenderer* diamond = MakeMesh(ProceduralMeshes::Box(Vec3(2)), white, {0, 0, 8});
  diamond->transform().SetRotation(math::FromEuler(Vec3(0, 0, 37)));
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec2 corner[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  const Color grey(0.299f, 0.299f, 0.299f);
  struct Case {
    float scale;
    bool stretched;
  };
  // Out of range or not a number: drawn at the window's size.
  for (const Case c : {Case{0.5f, true}, Case{0.75f, true}, Case{1, false}, Case{0, false}, Case{0.2f, false},
                       Case{std::numeric_limits<float>::quiet_NaN(), false}}) {
    const std::string what = "render scale " + std::to_string(c.scale);
    auto effect = std::make_shared<ScreenMaterial>();
    effect->saturation = 0;  // the grade shows the screen pass ran on every pixel of the stretched picture
    effect->renderScale = c.scale;
    cam->postEffect = effect;
    UiDrawList ui;
    ui.AddQuad(nullptr, corner, uv, UiDrawList::Pack(Color::Green()));
    render().SubmitUi(ui);
    Shoot();
    const int right = frame_.width() - 1, bottom = frame_.height() - 1;
    for (const auto& [x, y] : {std::pair{right, 0}, {right, bottom}, {0, bottom}, {cx(), cy() / 3}}) {
      EXPECT_TRUE(Near(At(x, y), grey)) << what << " at " << x << ", " << y;
    }
    EXPECT_GT(At(cx(), cy()).Luma(), 0.95f) << what;
    // The stretch blends the white diamond's slanted edges into the grey around it; at full size they stay hard.
    int blended = 0;
    for (int row : {cy() - 40, cy(), cy() + 40}) {
      for (int x = 0; x < frame_.width(); ++x) {
        const float l = At(x, row).Luma();
        blended += (l > grey.r + 0.1f && l < 0.9f) ? 1 : 0;
      }
    }
    if (c.stretched) {
      EXPECT_GE(blended, 6) << what;
    } else {
      EXPECT_EQ(blended, 0) << what;
    }
    // The UI is drawn at the window's own size: its edge is one pixel sharp.
    EXPECT_TRUE(Near(At(99, 49), Color::Green())) << what;
    EXPECT_TRUE(Near(At(100, 49), grey)) << what;
    EXPECT_TRUE(Near(At(99, 50), grey)) << what;
  }
}

}  // namespace
}  // namespace engine::test
