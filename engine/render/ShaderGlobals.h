#pragma once
// Named values every scene material reads ("_Global_Dim", "_Global_DimColor"), kept per engine so one
// test's dimmed scene never leaks into the next. Game code goes through the Shader facade.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/math/Types.h"

namespace engine {

class ShaderGlobals : public EngineService {
 public:
  /// Sets a float value.
  void SetFloat(std::string_view name, float value);
  /// Sets a colour value.
  void SetColor(std::string_view name, const Color& value);
  /// The float value, or `fallback` when it was never set.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  /// The colour value, or `fallback` when it was never set.
  Color GetColor(std::string_view name, const Color& fallback = Color::Clear()) const;

 private:
  // Transparent lookup: reading a global every frame must not build a std::string.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, float, Hash, std::equal_to<>> floats_;
  std::unordered_map<std::string, Color, Hash, std::equal_to<>> colors_;
};

}  // namespace engine
