#pragma once
// Registers the physics module's components with the ComponentRegistry, so templates can name them.
// The application calls it once at boot (calling it again is harmless).

namespace engine {

/// Registers "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider" and "ConfigurableJoint".
void RegisterPhysicsComponents();

}  // namespace engine
