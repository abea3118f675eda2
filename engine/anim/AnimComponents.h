#pragma once
// Registers the animation module's components with the ComponentRegistry, so templates can name them.
// The application calls it once at boot (calling it again is harmless).

namespace engine {

/// Registers "Animator".
void RegisterAnimComponents();

}  // namespace engine
