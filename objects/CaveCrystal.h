#pragma once
// A crystal of glass in a cave level. A cheerleader touching it shatters it into shards (no reward, no
// haptic); it is whole again for the next cheerleader. With disableColliders it keeps its colliders off,
// so only a trigger elsewhere shatters it, or nothing does.

#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelObject.h"

class CaveCrystal : public LevelObject {
 public:
  /// The visible crystal.
  engine::Ref<engine::GameObject> model;
  /// Its renderer: the bounds place the shards, a "crystal" material colours them.
  engine::Ref<engine::MeshRenderer> mr;
  /// The crystal's own colliders.
  std::vector<engine::Ref<engine::Collider>> cols;
  /// Keep the colliders off even while the crystal shows.
  bool disableColliders = false;

  /// Whole (true) or gone (false): the model, and the colliders unless disableColliders.
  void Turn(bool on);
  /// The shatter effect at the crystal, its shards in a random order.
  void SpawnParticles();
  /// Designer set-up when first added: mr, model and cols from the object and its active children.
  void Reset();

  /// Whole again for every new cheerleader.
  void OnNewCheer() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::FieldList<CaveCrystal>& f) {
    f.Add("model", &CaveCrystal::model)
        .Add("mr", &CaveCrystal::mr)
        .Add("cols", &CaveCrystal::cols)
        .Add("disableColliders", &CaveCrystal::disableColliders);
  }
};
