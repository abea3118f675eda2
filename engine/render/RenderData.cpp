/*
 * Converts mesh recipes and materials between JSON and live objects, and hands out shared
 * instances. Reading fills a MeshShape or Material value that starts from defaults, then passes it
 * to SharedMesh or SharedMaterial, which look for an equal live object before making a new one.
 * Writing goes the other way and keeps just the fields that differ from the defaults, so a later
 * read restores the rest. Both caches hold weak pointers, and expired entries are swept out during
 * each lookup.
 */
#include "engine/render/RenderData.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/NameSuggestion.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// ReadMesh matches names against this list and the error texts print it, so a kind left out here
// cannot be read from data even if KeysOf knows it.
constexpr MeshShapeKind kKinds[] = {MeshShapeKind::Box,   MeshShapeKind::Sphere,  MeshShapeKind::Cylinder,
                                    MeshShapeKind::Cone,  MeshShapeKind::Capsule, MeshShapeKind::Torus,
                                    MeshShapeKind::Plane, MeshShapeKind::Coin};

// The parameters each shape reads; the others would be silently meaningless, so they are warned about.
std::vector<std::string> KeysOf(MeshShapeKind kind) {
  // Each name must be a field in FieldList<MeshShape>: ReadMesh and ShapeToJson use the result of
  // Find directly. A kind without a case gets the empty list, so all its parameters would be
  // ignored on reading and dropped on writing.
  switch (kind) {
    case MeshShapeKind::Box: return {"size", "radius", "cornerSegments", "color"};
    case MeshShapeKind::Sphere: return {"radius", "segments", "rings", "color"};
    case MeshShapeKind::Cylinder: return {"radius", "height", "segments", "direction", "color"};
    case MeshShapeKind::Cone: return {"bottomRadius", "topRadius", "height", "segments", "direction", "color"};
    case MeshShapeKind::Capsule: return {"radius", "height", "segments", "capRings", "direction", "color"};
    case MeshShapeKind::Torus: return {"majorRadius", "minorRadius", "majorSegments", "minorSegments", "color"};
    case MeshShapeKind::Plane: return {"width", "depth", "columns", "rows", "color"};
    case MeshShapeKind::Coin: return {"radius", "height", "segments", "direction", "color"};
  }
  return {};
}

std::string KindList() {
  std::string out;
  for (MeshShapeKind k : kKinds) out += (out.empty() ? "" : ", ") + std::string(MeshShape::KindName(k));
  return out;
}

// Shared objects are held weakly: a recipe's mesh lives as long as some renderer uses it. Both caches
// belong to the running engine, so a fresh engine shares nothing with the last one.
std::vector<std::weak_ptr<Mesh>>& MeshCache() { return AssetCache<std::vector<std::weak_ptr<Mesh>>>::Current().items; }

struct SharedLook {
  nlohmann::json fields;
  std::weak_ptr<Material> material;
};
std::vector<SharedLook>& MaterialCache() { return AssetCache<std::vector<SharedLook>>::Current().items; }

nlohmann::json MaterialFields(const Material& m) { return FieldList<Material>::Of().Write(m); }

// Keys of `full` whose values differ from `defaults`.
nlohmann::json Difference(const nlohmann::json& full, const nlohmann::json& defaults) {
  // A key that the defaults lack counts as different. With full {a: 1, b: 2} and defaults {a: 1,
  // b: 3} the result is {b: 2}; with no differences it is an empty object, not null.
  nlohmann::json out = nlohmann::json::object();
  for (auto it = full.begin(); it != full.end(); ++it) {
    auto d = defaults.find(it.key());
    if (d == defaults.end() || *d != *it) out[it.key()] = *it;
  }
  return out;
}

}  // namespace

// Assigns `out` just twice, for null and after the whole recipe has been read, so the early
// failures leave the caller's mesh alone. Parameter problems do not stop the read.
bool RenderData::ReadMesh(std::shared_ptr<Mesh>& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_object()) {
    ctx.Expected("a mesh recipe like {\"shape\": \"box\", \"size\": [1, 1, 1]} (or null)", j);
    return false;
  }
  auto kindIt = j.find("shape");
  if (kindIt == j.end() || !kindIt->is_string()) {
    // A missing key is reported at the recipe itself, as there is no child to point to; a value of
    // the wrong type is reported at "shape".
    LoadContext at = kindIt == j.end() ? ctx : ctx.Child("shape");
    at.Error("a mesh needs \"shape\": one of " + KindList() + "; the mesh is left out");
    return false;
  }
  const std::string& name = kindIt->get_ref<const std::string&>();
  std::optional<MeshShapeKind> kind;
  // Collected in full, even after a match, because the hint for an unknown name needs the whole
  // list.
  std::vector<std::string> names;
  for (MeshShapeKind k : kKinds) {
    names.emplace_back(MeshShape::KindName(k));
    if (names.back() == name) kind = k;
  }
  if (!kind) {
    ctx.Child("shape").Error("unknown mesh shape \"" + name + "\"" + NameSuggestion::Hint(name, names) +
                             "; expected one of " + KindList() + "; the mesh is left out");
    return false;
  }
  // Parameters the recipe does not mention keep the defaults of this kind.
  MeshShape shape = MeshShape::Defaults(*kind);
  const std::vector<std::string> keys = KeysOf(*kind);
  const FieldList<MeshShape>& fields = FieldList<MeshShape>::Of();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "shape") continue;
    LoadContext at = ctx.Child(it.key());
    bool known = false;
    for (const std::string& k : keys) known = known || k == it.key();
    if (!known) {
      // "shape" joins the candidates so that a misspelling of that key can be suggested too.
      std::vector<std::string> all = keys;
      all.emplace_back("shape");
      std::string hint = NameSuggestion::Hint(it.key(), all);
      at.Warning("a " + name + " has no parameter \"" + it.key() + "\"; ignored" + hint);
      continue;
    }
    // Only keys listed for this kind get here. The outcome of the read is not checked, so one bad
    // value does not reject the recipe.
    fields.Find(it.key())->read(shape, *it, at);
  }
  out = SharedMesh(shape);
  return true;
}

nlohmann::json RenderData::WriteMesh(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  if (!mesh->shape) {
    Log::Warning("Render: mesh '" + mesh->name +
                 "' was not built from a shape recipe and cannot be written as data; the copy has no mesh");
    return nullptr;
  }
  return ShapeToJson(*mesh->shape);
}

bool RenderData::ReadMaterial(std::shared_ptr<Material>& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  // Starts from a default Material, so fields absent from the data are reset to defaults rather
  // than kept from the material already in `out`.
  Material look;
  if (j.is_string() || j.is_array()) {
    // A bare colour is the whole material, so failing to read it fails the call and leaves `out`
    // unchanged. The object form below goes on with whatever fields did load.
    if (!FieldCodec::Read(look.color, j, ctx)) return false;
  } else if (j.is_object()) {
    FieldList<Material>::Of().Read(look, j, ctx);
  } else {
    ctx.Expected("a material: a colour (\"#ff5a8c\", [r, g, b]) or an object like {\"color\": \"#ff5a8c\"}", j);
    return false;
  }
  out = SharedMaterial(look);
  return true;
}

// A default material is written as {} and a missing one as null; ReadMaterial keeps the two apart,
// giving a default material for the first and an empty pointer for the second.
nlohmann::json RenderData::WriteMaterial(const std::shared_ptr<Material>& material) {
  if (!material) return nullptr;
  if (material->texture) {
    Log::Warning("Render: material '" + material->name + "' has a texture, which data cannot name; left out");
  }
  return Difference(MaterialFields(*material), MaterialFields(Material()));
}

std::shared_ptr<Mesh> RenderData::SharedMesh(const MeshShape& shape) {
  auto& cache = MeshCache();
  std::shared_ptr<Mesh> found;
  // An expired entry is overwritten by the last one and `i` stays put, so the moved entry is
  // checked next. For [A, expired, C], C moves to index 1 and is examined there. The scan
  // continues after a match so that the whole cache is swept.
  for (size_t i = 0; i < cache.size();) {
    std::shared_ptr<Mesh> m = cache[i].lock();
    if (!m) {
      cache[i] = std::move(cache.back());
      cache.pop_back();
      continue;
    }
    // A mesh edited since it was built has dropped its recipe and no longer matches.
    if (!found && m->shape && m->shape->SameMesh(shape)) found = m;
    ++i;
  }
  if (found) return found;
  std::shared_ptr<Mesh> mesh = shape.Build();
  // The cache keeps a weak reference only; the mesh expires unless the caller holds on to the
  // returned pointer.
  cache.push_back(mesh);
  return mesh;
}

std::shared_ptr<Material> RenderData::SharedMaterial(const Material& look) {
  nlohmann::json fields = MaterialFields(look);
  auto& cache = MaterialCache();
  std::shared_ptr<Material> found;
  for (size_t i = 0; i < cache.size();) {
    std::shared_ptr<Material> m = cache[i].material.lock();
    if (!m) {
      cache[i] = std::move(cache.back());
      cache.pop_back();
      continue;
    }
    // Compared as the material is now: code may have changed a shared one since it was cached. The name
    // and the switches differ as values exactly when they differ as data, and cost no writing.
    if (!found && !look.texture && !m->texture && m->name == look.name && m->unlit == look.unlit &&
        m->transparent == look.transparent && m->doubleSided == look.doubleSided && m->ramp.steps == look.ramp.steps &&
        MaterialFields(*m) == fields)
      found = m;
    ++i;
  }
  if (found) return found;
  // Filled from the data form instead of copied from `look`, so what carries over is what the
  // field list covers, plus the texture set below.
  auto material = std::make_shared<Material>();
  LoadReport quiet;
  FieldList<Material>::Of().Read(*material, fields, LoadContext(quiet, "material"));
  material->texture = look.texture;
  // Textured materials stay out of the cache, so each call with a texture makes a new one.
  // `fields` may be moved from here because the read above is done with it.
  if (!material->texture) cache.push_back({std::move(fields), material});
  return material;
}

nlohmann::json RenderData::ShapeToJson(const MeshShape& shape) {
  const FieldList<MeshShape>& fields = FieldList<MeshShape>::Of();
  // Defaults come from the same kind, since each shape has its own. Values are compared in written
  // form, so a capsule that differs only in radius yields "shape" and "radius".
  const MeshShape defaults = MeshShape::Defaults(shape.kind);
  nlohmann::json out = nlohmann::json::object();
  out["shape"] = std::string(MeshShape::KindName(shape.kind));
  for (const std::string& key : KeysOf(shape.kind)) {
    const auto* f = fields.Find(key);
    nlohmann::json value = f->write(shape, {});
    if (value != f->write(defaults, {})) out[key] = std::move(value);
  }
  return out;
}

}  // namespace engine
