/*
 * BuildDemoScene fills the current engine with a fixed scene and returns references to the few
 * objects and colours its caller may need. Prop makes one object with a mesh and Bone an empty
 * joint; the Build functions place these from constants in metres. Trampolines, shadows and the
 * animator agree on heights through kTrackTop and kPadTop. Motion comes later, from the
 * DemoAnimator on one cheerleader and from the particle systems. An engine must be current before
 * the call, and the camera must exist before it is looked up by name at the end.
 */
#include "app/demo/DemoScene.h"

#include <cmath>
#include <memory>

#include "app/demo/DemoAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

using MeshPtr = std::shared_ptr<Mesh>;
using MaterialPtr = std::shared_ptr<Material>;

// Both the camera background and the fog use this colour, so distant ground fades into the sky
// without a seam.
constexpr Color kSky{0.52f, 0.80f, 1.0f, 1.0f};
constexpr Color kGrass{0.45f, 0.80f, 0.38f, 1.0f};
constexpr Color kTrack{0.98f, 0.52f, 0.42f, 1.0f};
constexpr Color kLine{1.0f, 0.97f, 0.92f, 1.0f};
constexpr Color kTrampolineBase{0.22f, 0.38f, 0.92f, 1.0f};
constexpr Color kPad{1.0f, 0.34f, 0.62f, 1.0f};
constexpr Color kRim{1.0f, 0.84f, 0.22f, 1.0f};
constexpr Color kCrate{0.98f, 0.66f, 0.28f, 1.0f};
constexpr Color kSkin{1.0f, 0.80f, 0.66f, 1.0f};
constexpr Color kHair{0.55f, 0.30f, 0.16f, 1.0f};
constexpr Color kUniform{0.58f, 0.32f, 0.98f, 1.0f};
constexpr Color kSkirt{1.0f, 0.86f, 0.28f, 1.0f};
constexpr Color kPomPom{1.0f, 0.42f, 0.72f, 1.0f};
constexpr Vec3 kCrateSize{1.4f, 1.4f, 1.4f};
constexpr float kTrackTop = 0.3f;
// World height of a resting pad's upper face, 0.44 above the track. The pad, the bounce and the
// hero's shadow are all placed from it.
constexpr float kPadTop = 0.74f;

MaterialPtr Mat(const Color& c, const char* name) { return std::make_shared<Material>(c, name); }

// Position, rotation (degrees) and scale are local to `parent`; without one they are world values.
// Meshes and materials are shared, so changing a material changes every prop that holds it.
GameObject* Prop(const char* name, const MeshPtr& mesh, const MaterialPtr& mat, const Vec3& pos,
                 const Vec3& euler = Vec3(0), const Vec3& scale = Vec3(1), Transform* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(pos);
  g->transform().SetLocalRotation(math::FromEuler(euler));
  g->transform().SetLocalScale(scale);
  g->AddComponent<MeshRenderer>(mesh, mat);
  return g;
}

// `ground` is a world height, not an offset from the object: a trampoline standing on the track
// still passes kTrackTop.
void AddShadow(GameObject& g, float radius, float ground, float opacity = 0.42f) {
  auto* s = g.AddComponent<BlobShadow>();
  s->radius = radius;
  s->groundHeight = ground;
  s->opacity = opacity;
}

GameObject* Bone(const char* name, Transform* parent, const Vec3& pos) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(pos);
  return g;
}

void BuildEnvironment() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0.6f, 5.4f, -7.5f});
  cam->transform().LookAt({0.0f, 1.2f, 11.0f});
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 58.0f;
  camera->backgroundColor = kSky;

  GameObject* sun = GameObject::Create("Sun");
  // The light travels down and towards +x, which leaves the crate's top lit and its +x side in
  // shade, as DemoScene.h states. A new direction has to keep that.
  sun->transform().SetForward(glm::normalize(Vec3(0.5f, -0.75f, 0.45f)));
  auto* light = sun->AddComponent<DirectionalLight>();
  light->intensity = 0.55f;

  RenderSettings& rs = RenderSystem::Current().settings;
  rs.ambientColor = {0.50f, 0.54f, 0.64f, 1.0f};
  rs.fog = true;
  rs.fogColor = kSky;
  rs.fogStart = 22.0f;
  rs.fogEnd = 85.0f;

  Prop("Ground", ProceduralMeshes::Plane(400, 400), Mat(kGrass, "Grass"), {0, 0, 40});
}

void BuildTrack() {
  auto lineMat = Mat(kLine, "Line");
  Prop("Track", ProceduralMeshes::RoundedBox({3.2f, kTrackTop, 40.0f}, 0.12f), Mat(kTrack, "Track"),
       {0, kTrackTop * 0.5f, 16.0f});
  auto line = ProceduralMeshes::Box({0.07f, 0.02f, 39.0f});
  // The lines are 0.02 thick and centred 0.005 above the track, so 0.015 shows and 0.005 is sunk.
  // No faces share a plane, which would flicker.
  for (float x : {-0.55f, 0.55f}) Prop("Lane", line, lineMat, {x, kTrackTop + 0.005f, 16.0f});
  auto curb = ProceduralMeshes::RoundedBox({0.25f, 0.22f, 40.0f}, 0.08f);
  for (float x : {-1.72f, 1.72f}) Prop("Curb", curb, lineMat, {x, 0.11f, 16.0f});
  // Start line across the track.
  Prop("StartLine", ProceduralMeshes::Box({3.0f, 0.02f, 0.25f}), lineMat, {0, kTrackTop + 0.005f, -1.5f});
}

// Returns the pad, not the whole trampoline, because the animator squashes the pad alone. The
// static meshes and materials are made on the first call and shared by later ones until the
// program ends.
GameObject* BuildTrampoline(float z) {
  static auto frame = ProceduralMeshes::Cylinder(1.0f, 0.18f, 32);
  static auto pad = ProceduralMeshes::Cylinder(0.86f, 0.04f, 32);
  static auto rim = ProceduralMeshes::Torus(0.93f, 0.09f, 40, 12);
  static auto leg = ProceduralMeshes::Cylinder(0.07f, 0.26f, 10);
  static auto frameMat = Mat(kTrampolineBase, "TrampolineFrame");
  static auto padMat = Mat(kPad, "TrampolinePad");
  static auto rimMat = Mat(kRim, "TrampolineRim");
  // Local origin on the track; the pad's top sits at kPadTop in the world.
  const float padTop = kPadTop - kTrackTop;
  GameObject* t = GameObject::Create("Trampoline");
  t->transform().SetPosition({0, kTrackTop, z});
  Prop("Frame", frame, frameMat, {0, padTop - 0.12f, 0}, Vec3(0), Vec3(1), &t->transform());
  Prop("Rim", rim, rimMat, {0, padTop - 0.01f, 0}, Vec3(0), Vec3(1), &t->transform());
  for (int i = 0; i < 4; ++i) {
    // Quarter turns plus 0.6 rad (about 34 degrees) keep the legs off the axes: the first stands
    // at x 0.64, z 0.44.
    float a = math::kPi * 0.5f * static_cast<float>(i) + 0.6f;
    Prop("Leg", leg, rimMat, {std::cos(a) * 0.78f, 0.13f, std::sin(a) * 0.78f}, Vec3(0), Vec3(1), &t->transform());
  }
  AddShadow(*t, 1.35f, kTrackTop, 0.3f);
  // The pad is 0.04 thick, so its centre goes 0.02 below padTop: 0.42 + 0.02 = 0.44 above the
  // track, or 0.74 in the world.
  return Prop("Pad", pad, padMat, {0, padTop - 0.02f, 0}, Vec3(0), Vec3(1), &t->transform());
}

struct Cheerleader {
  GameObject* root;
  GameObject* leftArm;
  GameObject* rightArm;
};

// `at` places the hips, not the feet, because the Hips joint sits at the root's origin. Only the
// uniform material is made per call, as its colour varies; the rest is shared between figures.
Cheerleader BuildCheerleader(const Vec3& at, const Color& uniform) {
  static auto torso = ProceduralMeshes::Capsule(0.17f, 0.62f, 20, 6);
  static auto skirt = ProceduralMeshes::Cone(0.3f, 0.17f, 0.24f, 24);
  static auto head = ProceduralMeshes::Sphere(0.17f, 24, 16);
  static auto hair = ProceduralMeshes::Sphere(0.185f, 24, 16);
  static auto tail = ProceduralMeshes::Sphere(0.1f, 16, 10);
  static auto limb = ProceduralMeshes::Capsule(0.055f, 0.46f, 12, 4);
  static auto leg = ProceduralMeshes::Capsule(0.072f, 0.62f, 12, 4);
  static auto shoe = ProceduralMeshes::RoundedBox({0.13f, 0.08f, 0.22f}, 0.035f, 3);
  static auto pom = ProceduralMeshes::Sphere(0.13f, 16, 10);
  static auto skinMat = Mat(kSkin, "Skin");
  static auto hairMat = Mat(kHair, "Hair");
  static auto skirtMat = Mat(kSkirt, "Skirt");
  static auto pomMat = Mat(kPomPom, "PomPom");
  static auto shoeMat = Mat(Color::White(), "Shoe");
  auto uniformMat = Mat(uniform, "Uniform");

  GameObject* root = GameObject::Create("Cheerleader");
  root->transform().SetPosition(at);
  GameObject* hips = Bone("Hips", &root->transform(), Vec3(0));
  // Offsets add up along the chain: a shoulder is 0.12 + 0.44 = 0.56 above the hips. Turning the
  // spine carries the head and arms but not the legs.
  GameObject* spine = Bone("Spine", &hips->transform(), {0, 0.12f, 0});
  GameObject* headBone = Bone("Head", &spine->transform(), {0, 0.58f, 0});
  GameObject* armL = Bone("ArmL", &spine->transform(), {-0.2f, 0.44f, 0});
  GameObject* armR = Bone("ArmR", &spine->transform(), {0.2f, 0.44f, 0});
  GameObject* legL = Bone("LegL", &hips->transform(), {-0.1f, -0.04f, 0});
  GameObject* legR = Bone("LegR", &hips->transform(), {0.1f, -0.04f, 0});

  // One renderer on the root draws the whole figure. Each part follows its joint at an offset in
  // that joint's space, so a pose is made by turning joints.
  auto* body = root->AddComponent<SkinnedMeshRenderer>();
  body->AddPart(*spine, torso, uniformMat, {0, 0.2f, 0});
  body->AddPart(*hips, skirt, skirtMat, {0, 0.02f, 0});
  body->AddPart(*headBone, head, skinMat, {0, 0.1f, 0});
  // The hair sphere is bigger than the head but set back: it reaches z 0.15 in front against the
  // head's 0.17, which leaves the face uncovered.
  body->AddPart(*headBone, hair, hairMat, {0, 0.14f, -0.035f});
  body->AddPart(*headBone, tail, hairMat, {0, 0.26f, -0.17f});
  for (GameObject* arm : {armL, armR}) {
    // Arms run along the joint's +y, so zero rotation means straight up. The angles set by
    // BuildStack and DemoAnimator count from there.
    body->AddPart(*arm, limb, skinMat, {0, 0.2f, 0});
    body->AddPart(*arm, pom, pomMat, {0, 0.47f, 0});
  }
  for (GameObject* l : {legL, legR}) {
    body->AddPart(*l, leg, skinMat, {0, -0.3f, 0});
    body->AddPart(*l, shoe, shoeMat, {0, -0.62f, 0.04f});
  }
  return {root, armL, armR};
}

void BuildStack(const Vec3& base) {
  Prop("Podium", ProceduralMeshes::RoundedBox({2.2f, 0.5f, 2.2f}, 0.12f), Mat({0.35f, 0.85f, 0.95f, 1}, "Podium"),
       base + Vec3(0, 0.25f, 0));
  const Color uniforms[] = {{0.2f, 0.78f, 0.72f, 1}, {1.0f, 0.45f, 0.35f, 1}, {0.58f, 0.32f, 0.98f, 1}};
  for (int i = 0; i < 3; ++i) {
    // Hip height is the podium's 0.5, plus 0.68 from feet to hips, plus 1.45 per figure below:
    // 1.18, 2.63 and 4.08. The 0.68 equals hipsAboveFeet in DemoAnimator, so a change to the legs
    // concerns both.
    Cheerleader c = BuildCheerleader(base + Vec3(0, 0.5f + 0.68f + 1.45f * static_cast<float>(i), 0), uniforms[i]);
    // Figures are built facing +z, away from the camera; half a turn shows their faces.
    c.root->transform().SetRotation(math::FromEuler(0, 180.0f, 0));
    c.leftArm->transform().SetLocalRotation(math::FromEuler(0, 0, 150.0f));
    c.rightArm->transform().SetLocalRotation(math::FromEuler(0, 0, -150.0f));
  }
  // An object of its own gives the stack one blob instead of three. It is found again by name, so
  // that name must stay unique.
  AddShadow(*GameObject::Create("StackShadow"), 1.5f, 0.0f, 0.35f);
  GameObject::Find("StackShadow")->transform().SetPosition(base);
}

void BuildScenery() {
  auto trunk = ProceduralMeshes::Cylinder(0.18f, 1.2f, 10);
  auto crown = ProceduralMeshes::Sphere(1.0f, 20, 12);
  auto pine = ProceduralMeshes::Cone(1.1f, 0.0f, 2.6f, 16);
  auto trunkMat = Mat({0.62f, 0.40f, 0.24f, 1}, "Trunk");
  auto leafMat = Mat({0.26f, 0.68f, 0.36f, 1}, "Leaves");
  auto pineMat = Mat({0.18f, 0.55f, 0.40f, 1}, "Pine");
  for (int i = 0; i < 14; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      // The right row is shifted by 3 m so trees do not stand in pairs. Sines of the index replace
      // random numbers: x lies 5.5 to 8 m out and the scale between 0.9 and 1.25, identical on
      // each run.
      float z = -2.0f + 6.5f * static_cast<float>(i) + (side > 0 ? 3.0f : 0.0f);
      float x = side * (5.5f + 2.5f * std::abs(std::sin(static_cast<float>(i) * 1.7f + side)));
      float s = 0.9f + 0.35f * std::abs(std::cos(static_cast<float>(i) * 2.3f));
      GameObject* tree = GameObject::Create("Tree");
      tree->transform().SetPosition({x, 0, z});
      tree->transform().SetLocalScale(Vec3(s));
      Prop("Trunk", trunk, trunkMat, {0, 0.6f, 0}, Vec3(0), Vec3(1), &tree->transform());
      // Pines are the left trees 0, 3, 6, 9, 12 and the right trees 2, 5, 8, 11, so pines with the
      // same index never face each other.
      if ((i + (side > 0 ? 1 : 0)) % 3 == 0) {
        Prop("Crown", pine, pineMat, {0, 2.3f, 0}, Vec3(0), Vec3(1), &tree->transform());
      } else {
        Prop("Crown", crown, leafMat, {0, 1.9f, 0}, Vec3(0), {1.0f, 0.9f, 1.0f}, &tree->transform());
      }
      AddShadow(*tree, 1.2f, 0.0f, 0.3f);
    }
  }
  auto cone = ProceduralMeshes::Cone(0.22f, 0.03f, 0.55f, 16);
  auto coneMat = Mat({1.0f, 0.50f, 0.12f, 1}, "TrafficCone");
  for (int i = 0; i < 5; ++i) {
    Prop("Cone", cone, coneMat, {2.3f, 0.275f, 2.0f + 6.0f * static_cast<float>(i)});
  }
  auto cloud = ProceduralMeshes::Sphere(1.0f, 20, 12);
  auto cloudMat = Mat(Color::White(), "Cloud");
  cloudMat->unlit = true;
  const Vec3 clouds[] = {{-6.0f, 14.0f, 42.0f}, {7.0f, 16.5f, 50.0f}, {1.0f, 19.0f, 60.0f}};
  for (const Vec3& c : clouds) {
    Prop("Cloud", cloud, cloudMat, c, Vec3(0), {2.4f, 1.3f, 1.6f});
    Prop("Cloud", cloud, cloudMat, c + Vec3(1.9f, -0.4f, 0.3f), Vec3(0), {1.7f, 1.0f, 1.3f});
    Prop("Cloud", cloud, cloudMat, c + Vec3(-1.8f, -0.5f, -0.2f), Vec3(0), {1.5f, 0.9f, 1.2f});
  }
}

GameObject* BuildFireworks(const Vec3& at) {
  ParticleSystemSettings s;
  s.duration = 1.6f;
  s.looping = true;
  // With no steady emission, sparks come only from the burst. Their longest life, 1.5 s, is
  // shorter than the 1.6 s loop, so they are gone before the same moment of the next loop.
  s.rateOverTime = 0;
  s.bursts = {{0.45f, 90, 110, 1, 0.01f}};
  s.shape = ParticleShape::Sphere;
  s.shapeRadius = 0.2f;
  s.startLifetime = {1.0f, 1.5f};
  s.startSpeed = {4.5f, 6.5f};
  s.startSize = {0.6f, 0.9f};
  s.startColor = {{1.0f, 0.25f, 0.6f, 1}, {1.0f, 0.85f, 0.1f, 1}};
  s.gravityModifier = 0.35f;
  s.drag = 1.2f;
  s.simulationSpace = ParticleSpace::World;
  s.colorOverLifetime = {{{0.0f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.9f}}, {1.0f, {1, 0.8f, 0.6f, 0}}}};
  s.sizeOverLifetime = ParticleCurve::Between(1.0f, 0.35f);
  s.softness = 0.45f;
  s.randomSeed = 20240611;
  GameObject* g = GameObject::Create("Fireworks");
  g->transform().SetPosition(at);
  g->AddComponent<ParticleSystem>(s);
  return g;
}

void BuildConfetti(const Vec3& at) {
  ParticleSystemSettings s;
  s.duration = 2.0f;
  // At 40 a second, living 1.4 to 2 s, some 56 to 80 pieces are in the air once emission has
  // settled.
  s.rateOverTime = 40;
  s.shape = ParticleShape::Cone;
  s.shapeAngle = 35.0f;
  s.shapeRadius = 0.6f;
  s.startLifetime = {1.4f, 2.0f};
  s.startSpeed = {3.0f, 5.0f};
  s.startSize = {0.12f, 0.2f};
  s.startRotation = {0.0f, 360.0f};
  s.angularVelocity = {-360.0f, 360.0f};
  s.startColor = {{0.3f, 0.85f, 1.0f, 1}, {1.0f, 0.9f, 0.25f, 1}};
  s.gravityModifier = 0.5f;
  s.softness = 0.15f;
  s.simulationSpace = ParticleSpace::World;
  s.colorOverLifetime = {{{0.0f, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}}};
  s.randomSeed = 99;
  GameObject* g = GameObject::Create("Confetti");
  g->transform().SetPosition(at);
  g->transform().SetRotation(math::FromEuler(-90.0f, 0, 0));  // the cone opens along +z: point it up
  g->AddComponent<ParticleSystem>(s);
}

}  // namespace

DemoScene BuildDemoScene() {
  DemoScene scene;
  BuildEnvironment();
  BuildTrack();
  // The hero is placed at this same z of 6; the animator changes only her height, so the two
  // values must match.
  GameObject* firstPad = BuildTrampoline(6.0f);
  BuildTrampoline(15.0f);
  BuildTrampoline(24.0f);
  BuildStack({0, 0, 38.0f});
  BuildScenery();

  GameObject* crate = Prop("Crate", ProceduralMeshes::RoundedBox(kCrateSize, 0.07f), Mat(kCrate, "Crate"),
                           {-3.0f, kCrateSize.y * 0.5f, 9.0f}, {0, 0, 0});
  AddShadow(*crate, 1.1f, 0.0f, 0.35f);
  Prop("SmallCrate", ProceduralMeshes::RoundedBox(Vec3(0.8f), 0.06f), Mat(kCrate, "Crate"),
       {-3.2f, kCrateSize.y + 0.4f, 9.1f}, {0, 25.0f, 0});

  // The height 2.5 lasts only until the animator's first Update, which computes y from the bounce
  // and keeps x and z.
  Cheerleader hero = BuildCheerleader({0, 2.5f, 6.0f}, kUniform);
  // Raised 0.01 so the shadow does not share a plane with the resting pad.
  AddShadow(*hero.root, 0.5f, kPadTop + 0.01f, 0.5f);
  hero.root->GetComponent<BlobShadow>()->fadeHeight = 7.0f;
  auto* animator = hero.root->AddComponent<DemoAnimator>();
  animator->cheerleader = hero.root;
  animator->leftArm = hero.leftArm;
  animator->rightArm = hero.rightArm;
  animator->pad = firstPad;
  // The component's default is 0.7; without this line her feet would come down 0.04 too low.
  animator->padTop = kPadTop;

  GameObject* fireworks = BuildFireworks({1.0f, 10.0f, 25.0f});
  BuildConfetti({0, 5.0f, 38.0f});

  // BuildEnvironment returns nothing, so the camera is fetched by name and both strings must
  // agree.
  scene.camera = GameObject::Find("Main Camera");
  scene.crate = crate;
  scene.trampolinePad = firstPad;
  scene.cheerleader = hero.root;
  scene.fireworks = fireworks;
  scene.crateSize = kCrateSize;
  scene.sky = kSky;
  scene.padColor = kPad;
  scene.crateColor = kCrate;
  return scene;
}
