/*
 * Gives every material built by these constructors the next id from a counter the class shares,
 * and lists the data keys of a material and its toon ramp.
 */
#include "engine/render/Material.h"

#include <utility>

#include "engine/assets/FieldList.h"

namespace engine {

Material::Material() : name("Material"), id_(nextId_++) {}

Material::Material(const Color& c, std::string n) : color(c), name(std::move(n)), id_(nextId_++) {}

void ToonRamp::Describe(FieldList<ToonRamp>& f) {
  f.Add("steps", &ToonRamp::steps).Add("softness", &ToonRamp::softness).Add("shadowTint", &ToonRamp::shadowTint);
}

// The id has no key here, as it is only a counter value from the current run.
void Material::Describe(FieldList<Material>& f) {
  f.Add("color", &Material::color)
      .Add("ramp", &Material::ramp)
      .Add("rimColor", &Material::rimColor)
      .Add("rimStrength", &Material::rimStrength)
      .Add("rimPower", &Material::rimPower)
      .Add("emissive", &Material::emissive)
      .Add("unlit", &Material::unlit)
      .Add("transparent", &Material::transparent)
      .Add("doubleSided", &Material::doubleSided)
      .Add("name", &Material::name);
}

}  // namespace engine
