#pragma once
// An animation clip: keyed local rotations and positions per bone path ("Hips/Spine/Neck", relative to
// the animated root), a length and a loop flag. Clips are designer data under assets/clips/<name>.json,
// loaded by ClipLibrary; code builds them with ClipBuilder. A file:
//
//   {"length": 0.8, "loop": true, "frameRate": 30,
//    "curves": [{"path": "Hips", "position": [{"time": 0, "value": [0, 1, 0]}],
//                "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [10, 0, 0]}]},
//               {"path": "Hips/Spine", "rotation": [{"time": 0, "value": {"x": 0, "y": 0, "z": 0, "w": 1}}]}]}
//
// Rotation values are Euler degrees [x, y, z] (applied z, x, y) or quaternions; positions are [x, y, z].
//
// Sampling wraps the time for looping clips and clamps it otherwise. Between keys rotations are slerped
// and positions lerped; before the first key and after the last a curve holds its end value. Keys are
// kept sorted by time, so sampling is a binary search per curve and never allocates.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/BonePose.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/LoadContext.h"
#include "engine/math/Types.h"

namespace engine {

class Transform;

class AnimationClip {
 public:
  /// A keyed local rotation: `time` in seconds from the clip's start; `value` is written as Euler degrees
  /// [x, y, z] or a quaternion {"x", "y", "z", "w"}.
  struct RotationKey {
    float time = 0;
    Quat value{1, 0, 0, 0};
    static void Describe(FieldList<RotationKey>& f);
  };
  /// A keyed local position: `time` in seconds, `value` in the parent's units.
  struct PositionKey {
    float time = 0;
    Vec3 value{0};
    static void Describe(FieldList<PositionKey>& f);
  };
  /// The keys of one bone. An empty path is the animated root itself.
  struct Curve {
    std::string path;
    std::vector<RotationKey> rotation;
    std::vector<PositionKey> position;
    static void Describe(FieldList<Curve>& f);
  };

  /// The clip's name (the file name when loaded by ClipLibrary).
  std::string name;
  /// Length in seconds (> 0); looping clips wrap at this time.
  float length = 1;
  /// True when the clip repeats.
  bool loop = false;
  /// Frames per second the clip was authored at; informational, sampling is continuous.
  float frameRate = 30;
  /// One curve per animated bone, each path at most once.
  std::vector<Curve> curves;

  /// Designer fields of a clip file.
  static void Describe(FieldList<AnimationClip>& f);

  /// Reads a clip from a JSON document and checks it (see Normalise); problems go to ctx's report.
  static AnimationClip FromJson(const nlohmann::json& j, const LoadContext& ctx, std::string name);
  /// The clip as JSON, the form FromJson reads (rotations written as Euler degrees).
  nlohmann::json ToJson() const;
  /// Sorts keys by time and repairs what a file may get wrong (a non-positive length, keys outside
  /// [0, length], a path given twice), reporting each repair at ctx (the pointer of the clip document).
  void Normalise(const LoadContext& ctx);

  /// The clip time that `time` (seconds, any value) samples: wrapped into [0, length) when looping,
  /// clamped to [0, length] otherwise.
  float WrapTime(float time) const;
  /// Index of the curve for `path`, or -1.
  int FindCurve(std::string_view path) const;
  /// One curve's pose at clip time `time` (already wrapped).
  BonePose EvaluateCurve(size_t curve, float clipTime) const;
  /// Every curve's pose at `time` into `out` (resized to the curve count; no allocation once sized).
  void SamplePose(float time, std::vector<BonePose>& out) const;
  /// Every bone's pose at `time` by path, without touching any object.
  std::map<std::string, BonePose, std::less<>> SamplePose(float time) const;
  /// Writes the pose at `time` onto the bones under `root`. Paths missing under root are skipped and
  /// logged once per clip and path. Looks bones up by path on every call; an Animator binds them once.
  void Sample(Transform& root, float time) const;

  /// True the first time a missing path is reported for this clip (later calls: false).
  bool NoteMissingPath(const std::string& path) const;

 private:
  // Paths already reported missing, so a per-frame sampler logs a broken rig once.
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
