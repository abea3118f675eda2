#pragma once
// A pose defined by an animation clip and a time: sampled onto a throwaway copy of the character and read
// back limb by limb. Sampling builds a whole character, so the pose library caches the result.

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/FieldList.h"
#include "toolkit/ragdoll/Pose.h"
#include "toolkit/ragdoll/TransformMask.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace QuorvinExtra {

struct PoseTemplate {
  /// The pose's name, the key callers ask for (exact, case-sensitive).
  std::string name;
  /// The clip to sample (a ClipLibrary name, assets/clips/<clip>.json).
  std::string clip;
  /// Limits the limbs the pose covers; absent: every limb.
  std::optional<TransformMask> mask;
  /// Where in the clip to sample (see normalizedTime).
  float time = 0;
  /// True: the sampling time is time ÷ clip length; false: time in seconds.
  bool normalizedTime = true;

  /// Samples the clip on a copy of `go` made under its parent and reads the pose; the copy is switched off
  /// at once and destroyed at the end of the frame (at once when `authoring`). None, logged, when the clip
  /// is missing.
  std::optional<Pose> CreateFromAnimation(const engine::GameObject& go, bool authoring = false) const;
  /// The same on a fresh copy of the registered template `templateName` (built at the scene root).
  std::optional<Pose> CreateFromTemplate(std::string_view templateName, bool authoring = false) const;
  /// The current local transforms of the active limbs under `go` (`go` included), in hierarchy order,
  /// limited by the mask; named after this template, not manual.
  Pose CreateFromInstant(const engine::GameObject& go) const;
  /// Mask test for the limb `target` below `root` (true without a mask, for the root itself, and for
  /// paths the mask does not list).
  bool IsAllowed(const engine::Transform& root, const engine::Transform& target) const;
  /// The clip time `time` stands for, given the clip's length in seconds.
  float SampleTime(float clipLength) const;

  /// Designer fields, keyed by the member names.
  static void Describe(engine::FieldList<PoseTemplate>& f);

 private:
  // Samples onto an already made copy, reads it and disposes of it.
  std::optional<Pose> SampleCopy(engine::GameObject* copy, bool authoring) const;
};

}  // namespace QuorvinExtra
