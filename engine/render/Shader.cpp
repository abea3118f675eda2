/*
 * Forwards to the ShaderGlobals service of the current engine and keeps no state here, so values
 * belong to one engine. The getters pass no fallback, leaving the result for unset names to the
 * service's default.
 */
#include "engine/render/Shader.h"

#include "engine/core/Engine.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

void Shader::SetGlobalFloat(std::string_view name, float value) {
  Engine::Current().Service<ShaderGlobals>().SetFloat(name, value);
}

void Shader::SetGlobalColor(std::string_view name, const Color& value) {
  Engine::Current().Service<ShaderGlobals>().SetColor(name, value);
}

float Shader::GetGlobalFloat(std::string_view name) {
  return Engine::Current().Service<ShaderGlobals>().GetFloat(name);
}

Color Shader::GetGlobalColor(std::string_view name) {
  return Engine::Current().Service<ShaderGlobals>().GetColor(name);
}

}  // namespace engine
