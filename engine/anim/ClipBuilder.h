#pragma once
// Builds a clip in code, for the clip generators under tools/ and for tests:
//
//   ClipBuilder b("run");
//   b.SetLength(0.8f).SetLoop(true).AddRotationKey("Hips/Spine", 0.4f, {10, 0, 0});
//   b.WriteFile(ClipLibrary::PathOf("run"));
//
// Keys may be added in any order; Build sorts them. The length defaults to the last key's time.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Types.h"

namespace engine {

class ClipBuilder {
 public:
  /// A builder of the clip `name` (the file name it will be saved under).
  explicit ClipBuilder(std::string name);

  /// Length in seconds (> 0); without it the last key's time is used (1 s when there are no keys).
  ClipBuilder& SetLength(float seconds);
  /// Whether the clip repeats.
  ClipBuilder& SetLoop(bool loop);
  /// Authoring frame rate, informational.
  ClipBuilder& SetFrameRate(float framesPerSecond);
  /// Keys the local rotation of `path` at `time` seconds as Euler degrees (applied z, x, y).
  ClipBuilder& AddRotationKey(std::string_view path, float time, const Vec3& eulerDegrees);
  /// Keys the local rotation of `path` at `time` seconds.
  ClipBuilder& AddRotationKey(std::string_view path, float time, const Quat& rotation);
  /// Keys the local position of `path` at `time` seconds.
  ClipBuilder& AddPositionKey(std::string_view path, float time, const Vec3& position);

  /// The finished clip: keys sorted, length settled.
  AnimationClip Build() const;
  /// The finished clip as the JSON a clip file holds.
  nlohmann::json ToJson() const;
  /// Writes the clip file (folders made as needed); false, logged, when it cannot be written.
  bool WriteFile(const std::filesystem::path& file) const;

 private:
  AnimationClip::Curve& CurveFor(std::string_view path);

  AnimationClip clip_;
  std::optional<float> length_;
};

}  // namespace engine
