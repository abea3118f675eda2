/*
 * Turns the state of a particle system into callbacks by polling it from routines. OnComplete,
 * OnStop and OnEmit each start a routine of their own, so several watches can run side by side.
 * Awake fills in an unset ps, and before that these calls do nothing.
 */
#include "toolkit/anim/ParticlesWrapper.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace QuorvinExtra {

void ParticlesWrapper::Awake() {
  if (!ps) ps = gameObject().GetComponent<engine::ParticleSystem>();
}

void ParticlesWrapper::Play() {
  if (engine::ParticleSystem* p = ps.Get()) p->Play();
}

void ParticlesWrapper::OnComplete(std::function<void(engine::ParticleSystem&)> action) {
  if (!ps || !action) return;
  // The system and the action are parameters, not captures: a coroutine keeps its parameters in
  // its own frame, while captures would die with the lambda object at the end of this statement.
  StartRoutine(
      [](engine::Ref<engine::ParticleSystem> p, std::function<void(engine::ParticleSystem&)> a) -> engine::Routine {
        // A destroyed system also ends the wait, and the check below then skips the action.
        co_await engine::Wait::Until([p] { return !p || !p->IsAlive(true); });
        if (p) a(*p);
      }(ps, std::move(action)));
}

void ParticlesWrapper::OnStop(std::function<void(engine::ParticleSystem&)> action) {
  if (!ps || !action) return;
  StartRoutine(
      [](engine::Ref<engine::ParticleSystem> p, std::function<void(engine::ParticleSystem&)> a) -> engine::Routine {
        co_await engine::Wait::Until([p] { return !p || !p->isPlaying(); });
        if (p) a(*p);
      }(ps, std::move(action)));
}

void ParticlesWrapper::OnEmit(std::function<void(engine::ParticleSystem&, const engine::Particle&)> action) {
  if (!ps || !action) return;
  StartRoutine(WatchEmits(std::move(action)));
}

engine::Routine ParticlesWrapper::WatchEmits(
    std::function<void(engine::ParticleSystem&, const engine::Particle&)> action) {
  // The watch keeps its own reference, so assigning ps later does not redirect it.
  engine::Ref<engine::ParticleSystem> p = ps;
  // Lets the watch be set up before emission starts. The loop below ends once emission stops, so a
  // later burst needs a new OnEmit call.
  co_await engine::Wait::Until([p] { return !p || p->isEmitting(); });
  size_t lastCount = 0;
  bool reported = false;
  engine::Particle last{};
  while (engine::ParticleSystem* system = p.Get()) {
    if (!system->isEmitting()) break;
    const auto& particles = system->particles();
    if (particles.size() != lastCount && !particles.empty()) {
      const engine::Particle& newest = particles.back();
      const bool same = reported && newest.startLifetime == last.startLifetime &&
                        newest.remainingLifetime == last.remainingLifetime && newest.position == last.position;
      // Born in this frame: it has lived less than a frame.
      if (!same && newest.remainingLifetime >= newest.startLifetime - engine::Time::deltaTime()) {
        // With a startLifetime of 2 s and a frame of 0.02 s, a remaining lifetime of 1.98 s or
        // more counts as new.
        action(*system, newest);
        last = newest;
        reported = true;
      }
    }
    // Kept current when the count falls too, so a later rise is measured from the new size.
    lastCount = particles.size();
    co_await engine::Wait::NextFrame();
  }
}

}  // namespace QuorvinExtra
