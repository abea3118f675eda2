/*
 * Ages a one-shot effect by game time and destroys its object once spent.
 */
#include "objects/FxLifetime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

void FxLifetime::Update() {
  age_ += engine::Time::deltaTime();
  // An effect still in its start delay has no particles and would look finished.
  if (age_ < minSeconds) return;
  bool alive = false;
  for (const engine::ParticleSystem* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(false)) {
    if (ps->IsAlive(false)) {
      alive = true;
      break;
    }
  }
  if (!alive || age_ >= maxSeconds) engine::Destroy(&gameObject());
}
