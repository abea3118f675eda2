/*
 * Switches a crystal between whole and shattered. A cheerleader's touch hides it through Turn,
 * plays the sound and spawns a separate effect object; OnNewCheer turns it back on. The effect
 * borrows its place, scale and possibly its material from the crystal, and its meshes from the
 * shared prefabs.
 */
#include "objects/CaveCrystal.h"

#include <algorithm>
#include <utility>

#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"
#include "objects/ParticleMeshes.h"
#include "services/SoundController.h"

void CaveCrystal::Turn(bool on) {
  if (engine::GameObject* m = model.Get()) m->SetActive(on);
  for (const auto& ref : cols) {
    if (engine::Collider* c = ref.Get()) c->SetEnabled(on && !disableColliders);
  }
}

void CaveCrystal::OnNewCheer() {
  LevelObject::OnNewCheer();
  Turn(true);
}

void CaveCrystal::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().GetComponentInParent<Cheerleader>(true)) return;
  // Also switches the listed colliders off, so they report no more touches until the next
  // cheerleader.
  Turn(false);
  if (SoundController* s = SoundController::Current()) s->PlayCrystalShatter();
  SpawnParticles();
}

void CaveCrystal::SpawnParticles() {
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || prefabs->caveCrystalFX.empty()) return;
  const LevelRoot* level = levelRoot.Get();
  engine::GameObject* fx = engine::Instantiate(prefabs->caveCrystalFX, level ? level->fxParent.Get() : nullptr);
  if (!fx) return;
  const engine::MeshRenderer* renderer = mr.Get();
  fx->transform().SetPosition(renderer ? renderer->worldBounds().center : transform().position());
  fx->transform().SetLocalScale(transform().localScale());
  engine::ParticleSystem* ps = fx->GetComponent<engine::ParticleSystem>();
  // Stopped while the meshes and the material are swapped, then played once both are in place.
  if (ps) ps->Stop();
  if (ParticleMeshes* shards = fx->GetComponent<ParticleMeshes>()) {
    // Each mesh is keyed by a fresh random number; ascending keys give the shards' order.
    std::vector<std::pair<float, std::shared_ptr<engine::Mesh>>> keyed;
    // One draw per mesh, so each mesh appears exactly once in the shuffled list; the prefab's own
    // list is only copied from.
    for (const auto& mesh : prefabs->caveCrystalFXMeshes) keyed.emplace_back(engine::Random::Value(), mesh);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    shards->meshes.clear();
    for (auto& [key, mesh] : keyed) shards->meshes.push_back(std::move(mesh));
    // Any other material name leaves the effect with its own material.
    if (renderer && renderer->material && renderer->material->name.find("crystal") != std::string::npos) {
      shards->material = renderer->material;
    }
  }
  if (ps) ps->Play();
}

void CaveCrystal::Reset() {
  mr.Reset();
  for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(false)) {
    mr = r;
    break;
  }
  // Without a renderer the model keeps its earlier value, while mr ends up empty.
  if (engine::MeshRenderer* r = mr.Get()) model = &r->gameObject();
  cols.clear();
  // Colliders come from this object alone, not from its children.
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) cols.emplace_back(c);
}
