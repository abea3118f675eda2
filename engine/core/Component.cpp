/*
 * Links a component to its object and to the current engine: changes of the enabled flag go to the
 * world, and routines go to the engine's scheduler with the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored here, so a component without an object keeps it silently.
  if (owner_ && IsAlive()) Engine::Current().world().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_ || !IsAlive() || destroyed_ || !owner_->activeInHierarchy()) {
    Log::Warning("Routine could not be started: '" + (owner_ ? owner_->name() : std::string("?")) +
                 "' is inactive or destroyed");
    return {};
  }
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().routines().StopAllOwnedBy(*this); }

}  // namespace engine
