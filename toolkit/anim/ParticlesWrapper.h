#pragma once
// Watches a particle system for code that wants to know when it ends, stops, or gives birth to particles
// (the win fireworks' sounds, one per new particle).

#include <functional>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"

namespace QuorvinExtra {

class ParticlesWrapper : public engine::Component {
 public:
  /// The system watched (the one on this object when unset).
  engine::Ref<engine::ParticleSystem> ps;

  void Awake() override;
  /// Plays the system.
  void Play();
  /// Once the system and its children have no particle left: action(ps).
  void OnComplete(std::function<void(engine::ParticleSystem&)> action);
  /// Once the system stops: action(ps).
  void OnStop(std::function<void(engine::ParticleSystem&)> action);
  /// For each particle born while the system emits: action(ps, particle), in the frame of its birth.
  void OnEmit(std::function<void(engine::ParticleSystem&, const engine::Particle&)> action);

  /// Data key: ps.
  static void Describe(engine::FieldList<ParticlesWrapper>& f) { f.Add("ps", &ParticlesWrapper::ps); }

 private:
  engine::Routine WatchEmits(std::function<void(engine::ParticleSystem&, const engine::Particle&)> action);
};

}  // namespace QuorvinExtra
