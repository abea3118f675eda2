#pragma once
// A clip bound to a hierarchy: each curve's bone looked up once under the root and held by handle, so
// sampling every frame costs no path search. A bone destroyed later is skipped; a hierarchy rebuilt
// under the root needs Bind again.

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BonePose.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

class ClipBinding {
 public:
  /// Looks up the bones of `clip` under `root`; missing paths are logged once per clip and path.
  void Bind(std::shared_ptr<const AnimationClip> clip, Transform& root);
  /// Forgets the clip and its bones.
  void Clear();

  /// The bound clip (null when unbound).
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  /// Number of curves whose bone was found.
  int boundCount() const { return boundCount_; }

  /// Writes the clip's pose at `clipTime` seconds onto the bones. The time is used as given (the caller
  /// wraps it: with the clip's WrapTime, or by its own loop rule as an Animator state does).
  void Apply(float clipTime);
  /// Writes the pose at `clipTime` blended from `from` (one entry per curve, see Capture): weight 0 is `from`,
  /// 1 is the clip. Positions lerp, rotations slerp.
  void ApplyBlend(float clipTime, const std::vector<BonePose>& from, float weight);
  /// The bones' current local poses, one entry per curve, flagged with the parts the clip drives.
  void Capture(std::vector<BonePose>& out) const;

 private:
  static void Write(Transform& bone, const BonePose& pose);

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Ref<GameObject>> bones_;
  int boundCount_ = 0;
};

}  // namespace engine
