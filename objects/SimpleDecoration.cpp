/*
 * Stores and switches looks by sharing pointers to meshes and materials. Slot order links
 * everything: entry i of a look's materials belongs to slots[i], and CurrentMaterials returns its
 * list in the same order. SetVariation assigns a look's own pointers to the renderers, which is
 * what lets GetCurrentVariation recognise it later by comparing pointers.
 */
#include "objects/SimpleDecoration.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderData.h"

void SimpleDecoration::Variation::Describe(engine::FieldList<Variation>& f) {
  f.Add("name", &Variation::name)
      .AddCustom(
          "mesh",
          [](Variation& v, const nlohmann::json& j, const engine::LoadContext& ctx) {
            if (j.is_null()) {
              v.mesh.reset();
              return true;
            }
            return engine::RenderData::ReadMesh(v.mesh, j, ctx);
          },
          [](const Variation& v, const engine::WriteContext&) {
            return v.mesh ? engine::RenderData::WriteMesh(v.mesh) : nlohmann::json();
          })
      .AddCustom(
          "materials",
          [](Variation& v, const nlohmann::json& j, const engine::LoadContext& ctx) {
            if (j.is_null()) {
              v.materials.reset();
              return true;
            }
            if (!j.is_array()) {
              ctx.Expected("a list of materials", j);
              return false;
            }
            v.materials.emplace();
            bool ok = true;
            for (size_t i = 0; i < j.size(); ++i) {
              std::shared_ptr<engine::Material> m;
              // The read stands before "&& ok" so that later entries are still read after a
              // failure. A failed or null entry is pushed all the same, to keep the following
              // materials on their slots.
              if (!j[i].is_null()) ok = engine::RenderData::ReadMaterial(m, j[i], ctx.Child(i)) && ok;
              v.materials->push_back(std::move(m));
            }
            return ok;
          },
          [](const Variation& v, const engine::WriteContext&) {
            if (!v.materials) return nlohmann::json();
            nlohmann::json out = nlohmann::json::array();
            for (const auto& m : *v.materials)
              out.push_back(m ? engine::RenderData::WriteMaterial(m) : nlohmann::json());
            return out;
          });
}

void SimpleDecoration::Describe(engine::FieldList<SimpleDecoration>& f) {
  f.Add("mr", &SimpleDecoration::mr)
      .Add("slots", &SimpleDecoration::slots)
      .Add("variations", &SimpleDecoration::variations);
}

std::vector<std::shared_ptr<engine::Material>> SimpleDecoration::CurrentMaterials() const {
  std::vector<std::shared_ptr<engine::Material>> out;
  for (const auto& ref : slots) {
    const engine::MeshRenderer* r = ref.Get();
    // A missing renderer yields null rather than being left out, so the indices still line up with
    // slots.
    out.push_back(r ? r->material : nullptr);
  }
  return out;
}

void SimpleDecoration::Reset() {
  mr.Reset();
  slots.clear();
  for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(false)) {
    if (!mr) mr = r;
    slots.emplace_back(r);
  }
  Variation def;
  def.name = "default";
  if (const engine::MeshRenderer* r = mr.Get()) def.mesh = r->mesh;
  // Needs the slots filled above. Any looks defined before are then discarded.
  def.materials = CurrentMaterials();
  variations.clear();
  variations.push_back(std::move(def));
}

const SimpleDecoration::Variation* SimpleDecoration::GetCurrentVariation() const {
  const engine::MeshRenderer* r = mr.Get();
  const std::shared_ptr<engine::Mesh> mesh = r ? r->mesh : nullptr;
  const std::vector<std::shared_ptr<engine::Material>> current = CurrentMaterials();
  for (const Variation& v : variations) {
    // Compares identity, not content: an equal mesh loaded separately does not match. A look
    // without a mesh passes with any mesh.
    if (v.mesh && v.mesh != mesh) continue;
    if (!v.materials || v.materials->empty()) continue;
    const size_t n = std::min(v.materials->size(), current.size());
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) {
      const auto& want = (*v.materials)[i];
      // Null entries match anything, so a list of null and green matches whenever the second slot
      // is green. Earlier looks win, and the returned pointer is valid only until variations
      // changes.
      same = !want || want == current[i];
    }
    if (same) return &v;
  }
  return nullptr;
}

void SimpleDecoration::SetVariation(const Variation* v) {
  if (!v) return;
  if (engine::MeshRenderer* r = mr.Get(); r && v->mesh) r->mesh = v->mesh;
  // Surplus entries or slots are ignored: one material for two slots changes the first and leaves
  // the second.
  const size_t n = v->materials ? std::min(v->materials->size(), slots.size()) : 0;
  for (size_t i = 0; i < n; ++i) {
    engine::MeshRenderer* slot = slots[i].Get();
    if (slot && (*v->materials)[i]) slot->material = (*v->materials)[i];
  }
}

// With duplicate names the first look is taken. True means that the name was found, even if the
// look changes nothing.
bool SimpleDecoration::SetVariation(const std::string& name) {
  for (const Variation& v : variations) {
    if (v.name == name) {
      SetVariation(&v);
      return true;
    }
  }
  return false;
}
