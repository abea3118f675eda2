/*
 * Binds the animation component classes to the names under which the engine's component registry
 * creates them.
 */
#include "toolkit/anim/AnimComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "toolkit/anim/Mover.h"
#include "toolkit/anim/ParticlesWrapper.h"
#include "toolkit/anim/Pulser.h"
#include "toolkit/anim/Roller.h"
#include "toolkit/anim/Spinner.h"
#include "toolkit/anim/TagAnimator.h"
#include "toolkit/anim/Tilter.h"
#include "toolkit/anim/Zoomer.h"

namespace QuorvinExtra {

void RegisterAnimComponents() {
  // The string, not the class name, is what templates and layouts refer to: a class can be renamed
  // freely, but changing its string breaks the data that uses it.
  engine::ComponentRegistry::Register<Mover>("Mover");
  engine::ComponentRegistry::Register<Pulser>("Pulser");
  engine::ComponentRegistry::Register<Roller>("Roller");
  engine::ComponentRegistry::Register<Spinner>("Spinner");
  engine::ComponentRegistry::Register<Tilter>("Tilter");
  engine::ComponentRegistry::Register<Zoomer>("Zoomer");
  engine::ComponentRegistry::Register<TagAnimator>("TagAnimator");
  engine::ComponentRegistry::Register<ParticlesWrapper>("ParticlesWrapper");
}

}  // namespace QuorvinExtra
