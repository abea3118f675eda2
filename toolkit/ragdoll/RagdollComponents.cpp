/*
 * Ties two component types to the string names that data uses; changing a string breaks templates
 * that carry it.
 */
#include "toolkit/ragdoll/RagdollComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "toolkit/ragdoll/Bodypart.h"
#include "toolkit/ragdoll/Doll.h"

namespace QuorvinExtra {

void RegisterRagdollComponents() {
  engine::ComponentRegistry::Register<Bodypart>("Bodypart");
  engine::ComponentRegistry::Register<Doll>("Doll");
}

}  // namespace QuorvinExtra
