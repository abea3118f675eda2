#pragma once
// Makes the ragdoll's components nameable in templates and copyable by Instantiate (pose sampling copies
// the character). The application calls it once at boot; calling it again is harmless.

namespace QuorvinExtra {

/// Registers "Bodypart" and "Doll" with the ComponentRegistry.
void RegisterRagdollComponents();

}  // namespace QuorvinExtra
