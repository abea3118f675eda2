#pragma once
// A level prop with alternative looks that a level author switches between: each look is a mesh (for the
// first renderer) and a list of materials, one per material slot. The slots are the prop's renderers in
// order (a palm: trunk, leaves), so a look can recolour the leaves alone.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelObject.h"

class SimpleDecoration : public LevelObject {
 public:
  struct Variation {
    std::string name;
    /// Empty keeps the current mesh.
    std::shared_ptr<engine::Mesh> mesh;
    /// One per slot; an empty entry keeps that slot's material. No list at all never matches.
    std::optional<std::vector<std::shared_ptr<engine::Material>>> materials;

    /// Data keys: name, mesh (a recipe or null), materials (a list of materials or nulls).
    static void Describe(engine::FieldList<Variation>& f);
  };

  /// The renderer whose mesh a look replaces (the first one).
  engine::Ref<engine::MeshRenderer> mr;
  /// The material slots, in order (mr first).
  std::vector<engine::Ref<engine::MeshRenderer>> slots;
  std::vector<Variation> variations;

  /// Designer set-up when first added: mr and the slots from the active renderers of the object and its
  /// children, and one look named "default" holding the current mesh and materials.
  void Reset();
  /// The first look that matches what shows now, or null.
  const Variation* GetCurrentVariation() const;
  /// Shows a look (null: nothing changes).
  void SetVariation(const Variation* v);
  /// The look named `name`; false when there is none.
  bool SetVariation(const std::string& name);

  /// The current materials of the slots.
  std::vector<std::shared_ptr<engine::Material>> CurrentMaterials() const;

  static void Describe(engine::FieldList<SimpleDecoration>& f);
};
