/*
 * Stores named floats and colours in two separate maps, so one name can hold a value of each kind.
 * Reading a name never adds it.
 */
#include "engine/render/ShaderGlobals.h"

namespace engine {

void ShaderGlobals::SetFloat(std::string_view name, float value) {
  // The lookup takes the view as it is; a std::string is built only for a new name.
  auto it = floats_.find(name);
  if (it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace(std::string(name), value);
  }
}

void ShaderGlobals::SetColor(std::string_view name, const Color& value) {
  auto it = colors_.find(name);
  if (it != colors_.end()) {
    it->second = value;
  } else {
    colors_.emplace(std::string(name), value);
  }
}

float ShaderGlobals::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : fallback;
}

Color ShaderGlobals::GetColor(std::string_view name, const Color& fallback) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : fallback;
}

}  // namespace engine
