#include "engine/render/Material.h"

#include <utility>

namespace engine {

Material::Material() : name("Material"), id_(nextId_++) {}

Material::Material(const Color& c, std::string n) : color(c), name(std::move(n)), id_(nextId_++) {}

}  // namespace engine
