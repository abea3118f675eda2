/*
 * Takes one picture for each skin and hat of the loaded catalogue. A single offscreen window,
 * camera and sun serve all the shots, while a fresh cheerleader is made, dressed, shot and
 * destroyed for each item. Skins are shown with the default hat and hats with the default skin, so
 * only the item itself differs between icons of a kind. The catalogue and the engine must be up
 * before RenderAll is called.
 */
#include "tools/contentgen/ContentIcons.h"

#include <memory>
#include <string>

#include "cheer/Cheerleader.h"
#include "engine/anim/Animator.h"
#include "engine/app/WindowApp.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSystem.h"
#include "game/ContentManager.h"
#include "toolkit/ragdoll/Doll.h"

namespace contentgen {
namespace {

using engine::GameObject;
using engine::Vec3;

// The button's own lilac, so an icon sits in its frame without an edge.
const engine::Color kBackdrop{0.96f, 0.91f, 1.0f, 1.0f};

// A still cheerleader in her standing pose, dressed in `pack`.
GameObject* Mannequin(const ContentPack& pack) {
  // Null is passed on to RenderAll, which then stops and returns false.
  GameObject* she = engine::Instantiate("Cheerleader");
  if (!she) return nullptr;
  // Switched off before the pose is set, so that no clip plays over it.
  if (auto* animator = she->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (auto* doll = she->GetComponent<QuorvinExtra::Doll>()) {
    doll->Solidify(true);
    doll->SetToPose("stand");
  }
  if (auto* cheer = she->GetComponent<Cheerleader>()) cheer->SetContentPack(pack);
  return she;
}

}  // namespace

bool ContentIcons::RenderAll(const std::filesystem::path& assets) {
  // Read from the loaded ContentManager, not from ContentTables, so the icons follow what the game
  // would load.
  const ContentManager* catalogue = ContentManager::Instance();
  if (!catalogue) return false;
  engine::WindowSettings ws;
  ws.title = "contentgen icons";
  ws.width = kSize;
  ws.height = kSize;
  ws.offscreen = true;
  ws.vsync = false;
  std::string error;
  // Held for the whole function, as each shot goes through it; on failure the reason comes back in
  // error.
  std::unique_ptr<engine::WindowApp> app = engine::WindowApp::Create(engine::Engine::Current(), ws, &error);
  if (!app) {
    engine::Log::Error("contentgen: no window for the icons: " + error);
    return false;
  }
  const std::filesystem::path dir = assets / "ui" / "sprites" / "content";
  std::error_code ec;
  // The error code overload keeps a failure here from throwing.
  std::filesystem::create_directories(dir, ec);

  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->backgroundColor = kBackdrop;
  GameObject* sun = GameObject::Create("Sun");
  // Shines down and towards -z, from the camera's side, so her front is lit.
  sun->transform().SetForward(glm::normalize(Vec3(-0.3f, -0.7f, -0.6f)));
  sun->AddComponent<engine::DirectionalLight>()->intensity = 0.6f;
  // Set on the current render system and left that way after the shots.
  engine::RenderSystem::Current().settings.ambientColor = {0.55f, 0.55f, 0.62f, 1.0f};

  bool ok = true;
  const ContentItemHat* noHat = catalogue->defaultHat();
  for (const ContentItemSkin& skin : catalogue->skins) {
    ContentPack pack;
    pack.skin = &skin;
    pack.hat = noHat;
    GameObject* she = Mannequin(pack);
    if (!she) return false;
    // Her head to her knees, a little from her right: the outfit fills the icon.
    camera->transform().SetPosition(Vec3(0.5f, 1.72f, 1.7f));
    camera->transform().LookAt(Vec3(0, 1.62f, 0));
    // Shoot stands left of && so it runs even after an earlier failure; one bad shot does not stop
    // the rest, but ok stays false.
    ok = app->Shoot(dir / (skin.contentID + ".png")) && ok;
    // Destroyed at once, before the next one is made, so two of them never share a picture.
    engine::DestroyImmediate(she);
  }
  for (const ContentItemHat& hat : catalogue->hats) {
    ContentPack pack;
    pack.skin = catalogue->defaultSkin();
    pack.hat = &hat;
    GameObject* she = Mannequin(pack);
    if (!she) return false;
    // Her head and the hat, from a little above.
    camera->transform().SetPosition(Vec3(0.45f, 2.45f, 1.2f));
    // The camera stands 0.33 higher than this point, enough to look down on the hat.
    camera->transform().LookAt(Vec3(0, 2.12f, 0));
    ok = app->Shoot(dir / (hat.contentID + ".png")) && ok;
    engine::DestroyImmediate(she);
  }
  return ok;
}

}  // namespace contentgen
