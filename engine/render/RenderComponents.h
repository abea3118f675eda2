#pragma once
// Registers the render module's components with the ComponentRegistry, so templates can name them.
// The application calls it once at boot (calling it again is harmless).

namespace engine {

/// Registers "MeshRenderer", "SkinnedMeshRenderer", "BlobShadow", "ParticleSystem", "DirectionalLight"
/// and "Camera".
void RegisterRenderComponents();

}  // namespace engine
