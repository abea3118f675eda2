#pragma once
// Draws the live particles of the particle system on its object as small meshes instead of (or on top of)
// its billboards: shards of glass, chunks of a chest. Each particle keeps one mesh of the list for its life
// (picked by the particle's own random value), is scaled to its size and tumbles by its roll. A template that wants
// only the meshes gives its particles a zero start alpha, so the billboards draw nothing.

#include <memory>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class ParticleSystem;
}

class ParticleMeshes : public engine::Component {
 public:
  /// The meshes handed out to the particles, in turn.
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  /// The look of every mesh (null: the renderer's default).
  std::shared_ptr<engine::Material> material;

  /// Data keys: meshes (a list of mesh recipes), material.
  static void Describe(engine::FieldList<ParticleMeshes>& f);

  /// Mesh objects currently shown (one per live particle while there are meshes).
  int shownCount() const { return shown_; }

  void LateUpdate() override;

 private:
  void Show(int count);

  std::vector<engine::Ref<engine::GameObject>> pool_;
  int shown_ = 0;
};
