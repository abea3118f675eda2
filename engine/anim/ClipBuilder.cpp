/*
 * Collects keys into one curve per bone path, then settles length and key order when a clip is
 * asked for. Build works on a copy, so the builder can take more keys and build again; ToJson and
 * WriteFile each go through it.
 */
#include "engine/anim/ClipBuilder.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace engine {

ClipBuilder::ClipBuilder(std::string name) { clip_.name = std::move(name); }

ClipBuilder& ClipBuilder::SetLength(float seconds) {
  length_ = seconds;
  return *this;
}

ClipBuilder& ClipBuilder::SetLoop(bool loop) {
  clip_.loop = loop;
  return *this;
}

ClipBuilder& ClipBuilder::SetFrameRate(float framesPerSecond) {
  clip_.frameRate = framesPerSecond;
  return *this;
}

ClipBuilder& ClipBuilder::AddRotationKey(std::string_view path, float time, const Vec3& eulerDegrees) {
  return AddRotationKey(path, time, math::FromEuler(eulerDegrees));
}

ClipBuilder& ClipBuilder::AddRotationKey(std::string_view path, float time, const Quat& rotation) {
  // Normalised on entry, so callers may pass a quaternion of any non-zero length.
  CurveFor(path).rotation.push_back({time, glm::normalize(rotation)});
  return *this;
}

ClipBuilder& ClipBuilder::AddPositionKey(std::string_view path, float time, const Vec3& position) {
  CurveFor(path).position.push_back({time, position});
  return *this;
}

// The first key for a path creates its curve. The reference is valid only until another curve is
// added, so callers use it at once.
AnimationClip::Curve& ClipBuilder::CurveFor(std::string_view path) {
  for (auto& c : clip_.curves) {
    if (c.path == path) return c;
  }
  clip_.curves.push_back({std::string(path), {}, {}});
  return clip_.curves.back();
}

AnimationClip ClipBuilder::Build() const {
  AnimationClip clip = clip_;
  float lastKey = 0;
  for (const auto& c : clip.curves) {
    for (const auto& k : c.rotation) lastKey = std::max(lastKey, k.time);
    for (const auto& k : c.position) lastKey = std::max(lastKey, k.time);
  }
  // A set length wins even over later keys. Otherwise keys at 0.2 and 0.8 give 0.8, and a lone key
  // at 0 gives 1, not an empty clip.
  clip.length = length_ ? *length_ : (lastKey > 0 ? lastKey : 1.0f);
  // Code-built keys arrive in any order; that is not worth a warning here, so sort before checking.
  for (auto& c : clip.curves) {
    // Stable, so keys at the same time stay in the order they were added.
    std::stable_sort(c.rotation.begin(), c.rotation.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(c.position.begin(), c.position.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
  }
  LoadReport report;
  clip.Normalise(LoadContext(report, "ClipBuilder \"" + clip.name + "\""));
  return clip;
}

nlohmann::json ClipBuilder::ToJson() const { return Build().ToJson(); }

bool ClipBuilder::WriteFile(const std::filesystem::path& file) const {
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made shows up as a failed
  // open below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("ClipBuilder: cannot write " + file.string());
    return false;
  }
  out << ToJson().dump(2) << '\n';
  // Closing flushes buffered text, so a late write error is seen by the check that follows.
  out.close();
  if (!out) {
    Log::Error("ClipBuilder: writing " + file.string() + " failed");
    return false;
  }
  return true;
}

}  // namespace engine
