/*
 * Mirrors the particle list onto a pool of child objects once per frame. LateUpdate asks Show for
 * as many active shards as there are particles, then rewrites mesh, material and pose of each one.
 * Nothing is remembered per particle: what must stay constant over its life is derived from its
 * randomSeed.
 */
#include "objects/ParticleMeshes.h"

#include "engine/math/MathUtil.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderData.h"

void ParticleMeshes::Describe(engine::FieldList<ParticleMeshes>& f) {
  f.AddCustom(
       "meshes",
       [](ParticleMeshes& p, const nlohmann::json& j, const engine::LoadContext& ctx) {
         if (!j.is_array()) {
           ctx.Expected("a list of mesh recipes", j);
           return false;
         }
         // Reached only for an array, so a value of the wrong type leaves the old list in place. A
         // bad entry is dropped and the rest kept: three recipes with a faulty second one give two
         // meshes and a false result.
         p.meshes.clear();
         bool ok = true;
         for (size_t i = 0; i < j.size(); ++i) {
           std::shared_ptr<engine::Mesh> mesh;
           if (engine::RenderData::ReadMesh(mesh, j[i], ctx.Child(i)) && mesh) {
             p.meshes.push_back(mesh);
           } else {
             ok = false;
           }
         }
         return ok;
       },
       [](const ParticleMeshes& p, const engine::WriteContext&) {
         nlohmann::json out = nlohmann::json::array();
         for (const auto& m : p.meshes) out.push_back(engine::RenderData::WriteMesh(m));
         return out;
       })
      .AddCustom(
          "material",
          [](ParticleMeshes& p, const nlohmann::json& j, const engine::LoadContext& ctx) {
            return engine::RenderData::ReadMaterial(p.material, j, ctx);
          },
          [](const ParticleMeshes& p, const engine::WriteContext&) {
            return engine::RenderData::WriteMaterial(p.material);
          });
}

void ParticleMeshes::Show(int count) {
  // The pool only grows; surplus shards are switched off and reused when the count rises again.
  while (static_cast<int>(pool_.size()) < count) {
    engine::GameObject* go = engine::GameObject::Create("Shard", &transform());
    go->AddComponent<engine::MeshRenderer>();
    pool_.emplace_back(go);
  }
  for (int i = 0; i < static_cast<int>(pool_.size()); ++i) {
    if (engine::GameObject* go = pool_[i].Get(); go && go->activeSelf() != (i < count)) go->SetActive(i < count);
  }
  shown_ = count;
}

void ParticleMeshes::LateUpdate() {
  const engine::ParticleSystem* ps = gameObject().GetComponent<engine::ParticleSystem>();
  // The empty-list test also protects the modulo by meshes.size() below.
  if (!ps || meshes.empty()) {
    Show(0);
    return;
  }
  const std::vector<engine::Particle>& particles = ps->particles();
  Show(static_cast<int>(particles.size()));
  const bool world = ps->settings.simulationSpace == engine::ParticleSpace::World;
  for (size_t i = 0; i < particles.size(); ++i) {
    engine::GameObject* go = pool_[i].Get();
    if (!go) continue;
    const engine::Particle& p = particles[i];
    engine::MeshRenderer* mr = go->GetComponent<engine::MeshRenderer>();
    // A particle's index in the list may change when others die, so the choice rests on its seed:
    // seed 7 with three meshes gives mesh 1.
    mr->mesh = meshes[p.randomSeed % meshes.size()];
    mr->material = material;
    // Each shard tumbles about its own axis, taken from its seed.
    const float a = static_cast<float>(p.randomSeed & 0xffff) / 65535.0f * 6.2831853f;
    // The fixed 0.6 in y keeps the vector from having zero length, and tilts every axis upwards.
    const engine::Vec3 axis = glm::normalize(engine::Vec3(std::cos(a), 0.6f, std::sin(a)));
    const engine::Quat spin = glm::angleAxis(glm::radians(p.rotation), axis);
    engine::Transform& t = go->transform();
    if (world) {
      t.SetPositionAndRotation(p.position, spin);
    } else {
      // Local positions fit because the shards are children of this object.
      t.SetLocalPositionAndRotation(p.position, spin);
    }
    t.SetLocalScale(engine::Vec3(p.size));
  }
}
