#pragma once
// Meshes and materials as template data. A mesh is a procedural recipe {"shape": "capsule", "radius": 0.1};
// a material is a colour ("#ff5a8c", [r, g, b, a]) or an object of Material's fields. Equal recipes and
// equal materials share one object, so a level of fifty identical pads holds one mesh and one material.

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/render/MeshShape.h"

namespace engine {

class Material;
class Mesh;

class RenderData {
 public:
  /// Reads a mesh recipe (or null: no mesh) into `out`. On a problem it reports at ctx; an unknown or
  /// missing shape leaves `out` unchanged, a bad parameter keeps that parameter's default.
  static bool ReadMesh(std::shared_ptr<Mesh>& out, const nlohmann::json& j, const LoadContext& ctx);
  /// The recipe of `mesh` (only parameters that differ from the shape's defaults); null, with a warning,
  /// for a mesh that was not built from a recipe.
  static nlohmann::json WriteMesh(const std::shared_ptr<Mesh>& mesh);
  /// Reads a material (a colour, an object of fields, or null: the default) into `out`; problems are
  /// reported at ctx and the fields that did load are kept.
  static bool ReadMaterial(std::shared_ptr<Material>& out, const nlohmann::json& j, const LoadContext& ctx);
  /// The fields of `material` that differ from a default Material (null for no material).
  static nlohmann::json WriteMaterial(const std::shared_ptr<Material>& material);

  /// The shared mesh of a recipe (built on first use; kept while something holds it).
  static std::shared_ptr<Mesh> SharedMesh(const MeshShape& shape);
  /// The shared material equal to `look` (a new one with its fields on first use). The texture is not
  /// compared: a material with one is never shared.
  static std::shared_ptr<Material> SharedMaterial(const Material& look);
  /// The data form of a recipe: "shape" and the parameters that differ from that shape's defaults.
  static nlohmann::json ShapeToJson(const MeshShape& shape);
};

}  // namespace engine
