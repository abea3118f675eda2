/*
 * Looks up the touched object and its transform through the other collider, giving null when none
 * is set.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
