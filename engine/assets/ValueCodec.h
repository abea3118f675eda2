#pragma once
// JSON encodings of the plain value types designers write: numbers, flags, text, vectors, rotations and
// colours. Each Read reports what it expected at the context's pointer and leaves `out` untouched on failure.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/math/Types.h"

namespace engine {

class ValueCodec {
 public:
  /// true or false only (a designer's 0/1 is more likely a mistake than a flag).
  static bool Read(bool& out, const nlohmann::json& j, const LoadContext& ctx);
  /// Any number that fits a float.
  static bool Read(float& out, const nlohmann::json& j, const LoadContext& ctx);
  /// Any number.
  static bool Read(double& out, const nlohmann::json& j, const LoadContext& ctx);
  /// A JSON string.
  static bool Read(std::string& out, const nlohmann::json& j, const LoadContext& ctx);
  /// [x, y] or {"x": .., "y": ..} (missing members keep their value).
  static bool Read(Vec2& out, const nlohmann::json& j, const LoadContext& ctx);
  /// [x, y, z] or {"x": .., "y": .., "z": ..}.
  static bool Read(Vec3& out, const nlohmann::json& j, const LoadContext& ctx);
  /// [x, y, z, w] or {"x": .., "y": .., "z": .., "w": ..}.
  static bool Read(Vec4& out, const nlohmann::json& j, const LoadContext& ctx);
  /// Whole-number vectors [x, y] / [x, y, z] (grid cells, flip thresholds).
  static bool Read(glm::ivec2& out, const nlohmann::json& j, const LoadContext& ctx);
  static bool Read(glm::ivec3& out, const nlohmann::json& j, const LoadContext& ctx);
  /// Euler degrees [x, y, z] (applied z, x, y), or a quaternion {"x", "y", "z", "w"} (normalised).
  static bool Read(Quat& out, const nlohmann::json& j, const LoadContext& ctx);
  /// [r, g, b] or [r, g, b, a] with channels 0..1, "#RRGGBB", "#RRGGBBAA", "#RGB" or a name ("white").
  static bool Read(Color& out, const nlohmann::json& j, const LoadContext& ctx);
  /// A whole number in [min, max]; 3.0 counts as whole.
  static bool ReadInteger(int64_t& out, const nlohmann::json& j, const LoadContext& ctx, int64_t min, int64_t max);

  /// Parses "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name (case-insensitive); false, `out` untouched, when
  /// malformed. Rich text tags use it too, so a colour reads the same everywhere.
  static bool ParseColorText(std::string_view text, Color& out);

  /// true or false.
  static nlohmann::json Write(bool value) { return value; }
  /// The shortest decimal that reads back as the same float (0.1f is written 0.1).
  static nlohmann::json Write(float value);
  /// The number as it is.
  static nlohmann::json Write(double value) { return value; }
  /// The text as it is.
  static nlohmann::json Write(const std::string& value) { return value; }
  /// [x, y] (and likewise [x, y, z], [x, y, z, w] below).
  static nlohmann::json Write(const Vec2& value);
  static nlohmann::json Write(const Vec3& value);
  static nlohmann::json Write(const Vec4& value);
  static nlohmann::json Write(const glm::ivec2& value) { return nlohmann::json::array({value.x, value.y}); }
  static nlohmann::json Write(const glm::ivec3& value) { return nlohmann::json::array({value.x, value.y, value.z}); }
  /// Euler degrees [x, y, z], each in [0, 360).
  static nlohmann::json Write(const Quat& value);
  /// [r, g, b, a].
  static nlohmann::json Write(const Color& value);
};

}  // namespace engine
