/*
 * Turns keyed curves into bone poses at a given time. Loading reads the described fields and then
 * normalises them, which gives the samplers the sorted, finite keys their binary search relies on.
 * Each whole-clip sampler wraps the time once and evaluates the curves one by one, returning poses
 * by index or by path, or writing them straight to the bones. A clip built in code must meet the
 * same conditions before it is sampled.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {

template <class Key>
bool ByTime(const Key& a, const Key& b) {
  return a.time < b.time;
}

// Index of the last key at or before t, given t lies strictly inside the key range.
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
  // Finds the first key after t and steps back one. With keys at 0, 0.4 and 0.8, t = 0.4 gives
  // index 2, less 1 is 1. A t before the first key would wrap the unsigned result, hence the
  // callers' early returns.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  return static_cast<size_t>(it - keys.begin()) - 1;
}

// Needs at least one key. The two early returns hold the end values and guarantee that keys[i + 1]
// exists. Between keys at 0 and 0.4, t = 0.1 blends a quarter of the way.
Quat SampleRotation(const std::vector<AnimationClip::RotationKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = KeyBefore(keys, t);
  const auto& a = keys[i];
  const auto& b = keys[i + 1];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  return glm::slerp(a.value, b.value, (t - a.time) / span);
}

Vec3 SamplePosition(const std::vector<AnimationClip::PositionKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = KeyBefore(keys, t);
  const auto& a = keys[i];
  const auto& b = keys[i + 1];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  return glm::mix(a.value, b.value, (t - a.time) / span);
}

// Sorts one key list (stable, so keys at equal times keep file order) and reports keys outside the clip.
template <class Key>
void NormaliseKeys(std::vector<Key>& keys, float length, const LoadContext& ctx) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!std::isfinite(keys[i].time)) {
      ctx.Child(i).Child("time").Error("a key time must be a finite number of seconds; the key is dropped");
    } else if (keys[i].time < 0 || keys[i].time > length) {
      ctx.Child(i).Child("time").Warning("key at " + std::to_string(keys[i].time) + " s lies outside the clip [0, " +
                                         std::to_string(length) + "]; it only shapes the curve up to the ends");
    }
  }
  // Must come before the sort: a NaN time breaks the ordering that sorting requires. It also
  // follows the reports, so their indices still match the file.
  std::erase_if(keys, [](const Key& k) { return !std::isfinite(k.time); });
  if (!std::is_sorted(keys.begin(), keys.end(), ByTime<Key>)) {
    ctx.Warning("keys are not in time order; sorted");
    std::stable_sort(keys.begin(), keys.end(), ByTime<Key>);
  }
}

}  // namespace

void AnimationClip::RotationKey::Describe(FieldList<RotationKey>& f) {
  f.Add("time", &RotationKey::time).Add("value", &RotationKey::value);
}

void AnimationClip::PositionKey::Describe(FieldList<PositionKey>& f) {
  f.Add("time", &PositionKey::time).Add("value", &PositionKey::value);
}

void AnimationClip::Curve::Describe(FieldList<Curve>& f) {
  f.Add("path", &Curve::path).Add("rotation", &Curve::rotation).Add("position", &Curve::position);
}

void AnimationClip::Describe(FieldList<AnimationClip>& f) {
  f.Add("name", &AnimationClip::name)
      .Add("length", &AnimationClip::length)
      .Add("loop", &AnimationClip::loop)
      .Add("frameRate", &AnimationClip::frameRate)
      .Add("curves", &AnimationClip::curves);
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& j, const LoadContext& ctx, std::string name) {
  AnimationClip clip;
  clip.name = std::move(name);
  FieldList<AnimationClip>::Of().Read(clip, j, ctx);
  // Comes after the read, since it repairs the values just loaded.
  clip.Normalise(ctx);
  return clip;
}

nlohmann::json AnimationClip::ToJson() const { return FieldList<AnimationClip>::Of().Write(*this); }

// The length is settled first because the key check compares against it.
void AnimationClip::Normalise(const LoadContext& ctx) {
  const LoadContext curvesCtx = ctx.Child("curves");
  float lastKey = 0;
  for (const Curve& c : curves) {
    for (const auto& k : c.rotation) lastKey = std::max(lastKey, std::isfinite(k.time) ? k.time : 0.0f);
    for (const auto& k : c.position) lastKey = std::max(lastKey, std::isfinite(k.time) ? k.time : 0.0f);
  }
  // Written as a negated test so that NaN is caught too. A length of 0 with the last key at 0.8
  // becomes 0.8; with no key after 0 it becomes 1.
  if (!(length > 0) || !std::isfinite(length)) {
    float fallback = lastKey > 0 ? lastKey : 1.0f;
    ctx.Child("length").Error("a clip length must be a positive number of seconds, got " + std::to_string(length) +
                              "; using " + std::to_string(fallback));
    length = fallback;
  }
  // Duplicates are dropped only after the loop, so every report names the curve's position in the file.
  std::set<std::string, std::less<>> seen;
  std::vector<bool> duplicate(curves.size(), false);
  for (size_t i = 0; i < curves.size(); ++i) {
    Curve& c = curves[i];
    const LoadContext at = curvesCtx.Child(i);
    NormaliseKeys(c.rotation, length, at.Child("rotation"));
    NormaliseKeys(c.position, length, at.Child("position"));
    // The first curve for a path wins. The later one has had its keys checked already, so its
    // other problems are reported as well.
    if (!seen.insert(c.path).second) {
      at.Child("path").Error("the bone path \"" + c.path + "\" is animated by an earlier curve; this one is dropped");
      duplicate[i] = true;
    }
  }
  // Closes the gaps in place and keeps the order: for paths A, B, A, C, the last moves from index
  // 3 to 2 and the list shrinks to 3. The test on kept avoids moving a curve onto itself.
  size_t kept = 0;
  for (size_t i = 0; i < curves.size(); ++i) {
    if (duplicate[i]) continue;
    if (kept != i) curves[kept] = std::move(curves[i]);
    ++kept;
  }
  curves.resize(kept);
}

float AnimationClip::WrapTime(float time) const {
  // Keeps an unnormalised clip from wrapping by zero. With length 0.8, time 1.0 gives 0.2 when
  // looping and 0.8 otherwise.
  if (length <= 0) return 0;
  if (loop) return math::Repeat(time, length);
  return std::clamp(time, 0.0f, length);
}

int AnimationClip::FindCurve(std::string_view path) const {
  for (size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

// The index is not checked. The has-flags tell callers which parts were keyed; the rest of the
// pose is not meant to be applied.
BonePose AnimationClip::EvaluateCurve(size_t curve, float clipTime) const {
  const Curve& c = curves[curve];
  BonePose pose;
  if (!c.rotation.empty()) {
    pose.rotation = SampleRotation(c.rotation, clipTime);
    pose.hasRotation = true;
  }
  if (!c.position.empty()) {
    pose.position = SamplePosition(c.position, clipTime);
    pose.hasPosition = true;
  }
  return pose;
}

// Entry i of the output belongs to curves[i], so bones bound by curve index stay matched.
void AnimationClip::SamplePose(float time, std::vector<BonePose>& out) const {
  const float t = WrapTime(time);
  out.resize(curves.size());
  for (size_t i = 0; i < curves.size(); ++i) out[i] = EvaluateCurve(i, t);
}

std::map<std::string, BonePose, std::less<>> AnimationClip::SamplePose(float time) const {
  const float t = WrapTime(time);
  std::map<std::string, BonePose, std::less<>> pose;
  // emplace keeps the first pose if a path occurs twice, the same choice Normalise makes.
  for (size_t i = 0; i < curves.size(); ++i) pose.emplace(curves[i].path, EvaluateCurve(i, t));
  return pose;
}

void AnimationClip::Sample(Transform& root, float time) const {
  const float t = WrapTime(time);
  for (size_t i = 0; i < curves.size(); ++i) {
    Transform* bone = curves[i].path.empty() ? &root : root.Find(curves[i].path);
    if (!bone) {
      NoteMissingPath(curves[i].path);
      continue;
    }
    BonePose pose = EvaluateCurve(i, t);
    // A part without keys is left alone, so a rotation-only curve keeps the bone's current
    // position.
    if (pose.hasPosition && pose.hasRotation) {
      bone->SetLocalPositionAndRotation(pose.position, pose.rotation);
    } else if (pose.hasRotation) {
      bone->SetLocalRotation(pose.rotation);
    } else if (pose.hasPosition) {
      bone->SetLocalPosition(pose.position);
    }
  }
}

bool AnimationClip::NoteMissingPath(const std::string& path) const {
  // insert reports whether the path was new, so a clip sampled every frame logs each missing bone
  // once.
  if (!reportedMissing_.insert(path).second) return false;
  Log::Warning("AnimationClip \"" + name + "\": no bone \"" + path +
               "\" under the animated root; its curve is skipped");
  return true;
}

}  // namespace engine
