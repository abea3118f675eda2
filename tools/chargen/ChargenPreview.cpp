#include "tools/chargen/ChargenPreview.h"

#include <string>

#include "cheer/CheerLook.h"
#include "cheer/Cheerleader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/app/WindowApp.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "toolkit/ragdoll/Doll.h"
#include "tools/chargen/CheerleaderBuilder.h"
#include "tools/chargen/CheerleaderLook.h"

namespace chargen {
namespace {

using engine::GameObject;
using engine::Vec3;

const engine::Color kSky{0.52f, 0.80f, 1.0f, 1.0f};

void Stage(GameObject*& camera) {
  camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<engine::Camera>()->backgroundColor = kSky;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetForward(glm::normalize(Vec3(0.4f, -0.75f, -0.5f)));
  sun->AddComponent<engine::DirectionalLight>()->intensity = 0.55f;
  engine::RenderSystem::Current().settings.ambientColor = {0.50f, 0.54f, 0.64f, 1.0f};
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<engine::MeshRenderer>(engine::ProceduralMeshes::Plane(400, 400),
                                             std::make_shared<engine::Material>(engine::Color{0.45f, 0.8f, 0.38f, 1}));
}

// A still cheerleader: frozen (kinematic), her animator off, showing a pose or a frame of a clip, placed and
// turned as given, with the face of `face` (held: her face would otherwise follow her standing rig).
void Pose(const char* pose, const Vec3& at, const Vec3& euler = Vec3(0),
          CheerLook::Expression face = CheerLook::Expression::Smile) {
  GameObject* she = CheerleaderBuilder::Build();
  she->transform().SetPositionAndRotation(at, engine::math::FromEuler(euler));
  she->GetComponent<engine::Animator>()->SetEnabled(false);
  auto* doll = she->GetComponent<QuorvinExtra::Doll>();
  doll->Solidify(true);
  if (std::string(pose) == "run") {
    if (auto clip = engine::ClipLibrary::Get("cheer-run")) clip->Sample(she->transform(), 0.2f);
  } else {
    doll->SetToPose(pose);
  }
  if (auto* follow = she->GetComponent<CheerFace>()) follow->SetEnabled(false);
  if (auto* cheer = she->GetComponent<Cheerleader>()) CheerLook(*cheer).SetExpression(face);
}

}  // namespace

bool ChargenPreview::Render(const std::filesystem::path& png) {
  engine::Engine engine;
  engine::WindowSettings ws;
  ws.title = "chargen preview";
  ws.width = 1200;
  ws.height = 720;
  ws.offscreen = true;
  ws.vsync = false;
  std::string error;
  std::unique_ptr<engine::WindowApp> app = engine::WindowApp::Create(engine, ws, &error);
  if (!app) {
    engine::Log::Error("chargen: no window for the preview: " + error);
    return false;
  }
  // The pose library samples the template by name: let it sample the tables as they are now.
  engine::TemplateRegistry::Register(CheerleaderBuilder::kName,
                                     [](engine::Transform* parent) { return CheerleaderBuilder::Build(parent); });
  std::error_code ec;
  if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
  GameObject* camera = nullptr;
  Stage(camera);
  const char* poses[] = {"stand", "straight", "curl", "success", "run"};
  for (int i = 0; i < 5; ++i) Pose(poses[i], Vec3(-3.2f + 1.6f * static_cast<float>(i), i == 2 ? 0.8f : 0.0f, 0));

  camera->transform().SetPosition(Vec3(0, 1.7f, 8.5f));
  camera->transform().LookAt(Vec3(0, 1.3f, 0));
  auto beside = [&](const char* suffix) {
    return png.parent_path() / (png.stem().string() + suffix + png.extension().string());
  };
  const bool a = app->Shoot(png);
  // Her faces close up: smiling, and beside her focused as in flight.
  Pose("stand", Vec3(-3.9f, 0, 0), Vec3(0), CheerLook::Expression::Focused);
  camera->transform().SetPosition(Vec3(-3.55f, 2.1f, 1.5f));
  camera->transform().LookAt(Vec3(-3.55f, 2.05f, 0));
  const bool b = app->Shoot(beside("-face"));
  camera->transform().SetPosition(Vec3(-3.55f, 2.35f, -1.7f));
  camera->transform().LookAt(Vec3(-3.55f, 1.9f, 0));
  const bool back = app->Shoot(beside("-back"));

  // The character sheet, further along the ground: front, side and back standing, mid-flip with her
  // focused face, landed with a grin, crashed with her mouth open.
  const float z = -30;
  // The camera looks along -z, so +x is on the picture's left.
  Pose("stand", Vec3(3.6f, 0, z));
  Pose("stand", Vec3(2.25f, 0, z), Vec3(0, -90, 0));
  Pose("stand", Vec3(0.9f, 0, z), Vec3(0, 180, 0));
  Pose("curl", Vec3(-0.45f, 2.8f, z), Vec3(150, -90, 0), CheerLook::Expression::Focused);
  Pose("success", Vec3(-1.8f, 0, z), Vec3(0), CheerLook::Expression::Grin);
  Pose("straight", Vec3(-2.6f, 0.25f, z - 0.4f), Vec3(-84, 90, 0), CheerLook::Expression::Surprise);
  camera->transform().SetPosition(Vec3(-0.15f, 1.9f, z + 5.7f));
  camera->transform().LookAt(Vec3(-0.1f, 1.2f, z));
  const bool c = app->Shoot(beside("-sheet"));
  return a && b && back && c;
}

}  // namespace chargen
