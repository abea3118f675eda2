/*
 * Ties each render component class to the string that template data names it by, with one
 * ComponentRegistry call per class. The strings belong to the data format: renaming one leaves
 * templates that still use it without a match.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  ComponentRegistry::Register<BlobShadow>("BlobShadow");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<DirectionalLight>("DirectionalLight");
  ComponentRegistry::Register<Camera>("Camera");
}

}  // namespace engine
