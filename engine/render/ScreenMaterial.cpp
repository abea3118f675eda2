/*
 * Ties each data key to the field of the same name. The strings are the data format, so renaming a
 * key stops existing data from matching it.
 */
#include "engine/render/ScreenMaterial.h"

#include "engine/assets/FieldList.h"

namespace engine {

void ScreenMaterial::Describe(FieldList<ScreenMaterial>& f) {
  f.Add("tint", &ScreenMaterial::tint)
      .Add("saturation", &ScreenMaterial::saturation)
      .Add("contrast", &ScreenMaterial::contrast)
      .Add("vignette", &ScreenMaterial::vignette)
      .Add("vignetteColor", &ScreenMaterial::vignetteColor)
      .Add("edgeSmoothing", &ScreenMaterial::edgeSmoothing)
      .Add("renderScale", &ScreenMaterial::renderScale);
}

}  // namespace engine
