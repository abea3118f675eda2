/*
 * Maps each template field to its name in the data, so one description serves both loading and
 * writing. Only the crystal shards need custom code, because each is a mesh read from a recipe;
 * the writer turns the meshes back into a list of recipes.
 */
#include "game/PrefabResources.h"

#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/RenderData.h"

void PrefabResources::Describe(engine::FieldList<PrefabResources>& f) {
  f.Add("levelRootPrefab", &PrefabResources::levelRootPrefab)
      .Add("stackLocatorPrefab", &PrefabResources::stackLocatorPrefab)
      .Add("jumpRingPrefab", &PrefabResources::jumpRingPrefab)
      .Add("cheerleaderPrefab", &PrefabResources::cheerleaderPrefab)
      .Add("medalPrefabs", &PrefabResources::medalPrefabs)
      .Add("jumpFXs", &PrefabResources::jumpFXs)
      .Add("caveCrystalFX", &PrefabResources::caveCrystalFX)
      .Add("coinFX", &PrefabResources::coinFX)
      .Add("coinChestFX", &PrefabResources::coinChestFX)
      .Add("stackFX", &PrefabResources::stackFX)
      .Add("winFX", &PrefabResources::winFX)
      .Add("cosmeticFX", &PrefabResources::cosmeticFX)
      .AddCustom(
          "caveCrystalFXMeshes",
          [](PrefabResources& p, const nlohmann::json& j, const engine::LoadContext& ctx) {
            if (!j.is_array()) {
              ctx.Expected("a list of mesh recipes", j);
              return false;
            }
            // Cleared only once the value is known to be a list, so a wrong type leaves the
            // earlier meshes in place.
            p.caveCrystalFXMeshes.clear();
            bool ok = true;
            for (size_t i = 0; i < j.size(); ++i) {
              std::shared_ptr<engine::Mesh> mesh;
              if (engine::RenderData::ReadMesh(mesh, j[i], ctx.Child(i)) && mesh) {
                p.caveCrystalFXMeshes.push_back(std::move(mesh));
              } else {
                // A bad recipe is skipped and the rest still load: with the second of three bad,
                // two meshes stay and the read reports failure.
                ok = false;
              }
            }
            return ok;
          },
          [](const PrefabResources& p, const engine::WriteContext&) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& m : p.caveCrystalFXMeshes) out.push_back(engine::RenderData::WriteMesh(m));
            return out;
          });
}
