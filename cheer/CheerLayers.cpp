/*
 * Writes the enabled pair too, so an earlier ignore between the layers cannot persist.
 */
#include "cheer/CheerLayers.h"

#include "engine/physics/Physics.h"

void CheerLayers::Apply() {
  engine::Physics::IgnoreLayerCollision(kCheer, kCheer, true);
  engine::Physics::IgnoreLayerCollision(kStacked, kStacked, true);
  engine::Physics::IgnoreLayerCollision(kCheer, kStacked, false);
}
