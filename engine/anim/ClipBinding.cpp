/*
 * Samples a clip onto bones found once by path. One index runs through everything: entry i of the
 * bone list, of the clip's curves and of a captured pose list all mean the same curve. Bind sets
 * up that match, and Apply, ApplyBlend and Capture rely on it.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void ClipBinding::Bind(std::shared_ptr<const AnimationClip> clip, Transform& root) {
  clip_ = std::move(clip);
  bones_.clear();
  boundCount_ = 0;
  if (!clip_) return;
  bones_.reserve(clip_->curves.size());
  for (const auto& curve : clip_->curves) {
    // An empty path means the root itself.
    Transform* bone = curve.path.empty() ? &root : root.Find(curve.path);
    if (!bone) clip_->NoteMissingPath(curve.path);
    // A missing bone still takes a null entry, or later curves would move the wrong bones.
    bones_.emplace_back(bone ? &bone->gameObject() : nullptr);
    boundCount_ += bone ? 1 : 0;
  }
}

void ClipBinding::Clear() {
  clip_.reset();
  bones_.clear();
  boundCount_ = 0;
}

// Parts the pose does not flag are left as the bone has them.
void ClipBinding::Write(Transform& bone, const BonePose& pose) {
  if (pose.hasPosition && pose.hasRotation) {
    bone.SetLocalPositionAndRotation(pose.position, pose.rotation);
  } else if (pose.hasRotation) {
    bone.SetLocalRotation(pose.rotation);
  } else if (pose.hasPosition) {
    bone.SetLocalPosition(pose.position);
  }
}

void ClipBinding::Apply(float clipTime) {
  if (!clip_) return;
  const float t = clipTime;
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (GameObject* bone = bones_[i].Get()) Write(bone->transform(), clip_->EvaluateCurve(i, t));
  }
}

void ClipBinding::ApplyBlend(float clipTime, const std::vector<BonePose>& from, float weight) {
  if (!clip_) return;
  const float t = clipTime;
  for (size_t i = 0; i < bones_.size(); ++i) {
    GameObject* bone = bones_[i].Get();
    if (!bone) continue;
    BonePose pose = clip_->EvaluateCurve(i, t);
    // Curves without a captured entry take the clip's pose unblended. Otherwise, x from 0 to 4 at
    // weight 0.25 gives 1.
    if (i < from.size()) {
      pose.position = glm::mix(from[i].position, pose.position, weight);
      pose.rotation = glm::slerp(from[i].rotation, pose.rotation, weight);
    }
    Write(bone->transform(), pose);
  }
}

void ClipBinding::Capture(std::vector<BonePose>& out) const {
  out.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    BonePose& p = out[i];
    // A missing bone leaves its entry's values unset here; ApplyBlend skips that bone too.
    if (GameObject* bone = bones_[i].Get()) {
      p.position = bone->transform().localPosition();
      p.rotation = bone->transform().localRotation();
    }
    p.hasPosition = clip_ && !clip_->curves[i].position.empty();
    p.hasRotation = clip_ && !clip_->curves[i].rotation.empty();
  }
}

}  // namespace engine
