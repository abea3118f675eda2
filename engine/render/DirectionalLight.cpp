/*
 * Keeps enabled lights in the render system's list and takes the front one as the scene's light,
 * so disabling it hands the role to whichever light is then at the front.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/assets/FieldList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DirectionalLight* DirectionalLight::main() {
  RenderSystem* rs = RenderSystem::TryCurrent();
  // Without a render system or an enabled light the result is null, so callers must check.
  if (!rs || rs->lights().items().empty()) return nullptr;
  return rs->lights().items().front();
}

Vec3 DirectionalLight::direction() const { return transform().forward(); }

void DirectionalLight::OnEnable() { RenderSystem::Current().lights().Add(this); }

void DirectionalLight::OnDisable() { RenderSystem::Current().lights().Remove(this); }

void DirectionalLight::Describe(FieldList<DirectionalLight>& f) {
  f.Add("color", &DirectionalLight::color).Add("intensity", &DirectionalLight::intensity);
}

}  // namespace engine
