/*
 * Resolves a pose name to a shared pose, trying manual assets first when allowed and then
 * templates, which are sampled on first request. The cache is keyed by template address, so the
 * templates list must not be resized or reordered once a pose has been sampled.
 */
#include "toolkit/ragdoll/PoseHolder.h"

namespace QuorvinExtra {

void PoseHolder::Describe(engine::FieldList<PoseHolder>& f) {
  f.Add("prefab", &PoseHolder::prefab).Add("templates", &PoseHolder::templates).Add("manuals", &PoseHolder::manuals);
}

const Pose* PoseHolder::GetPose(std::string_view name, bool allowManual) const {
  if (allowManual) {
    for (const auto& manual : manuals) {
      const ManualPose* asset = manual.Get();
      if (asset && asset->pose.name == name) return &asset->pose;
    }
  }
  for (const PoseTemplate& t : templates) {
    if (t.name == name) return GetPose(t);
  }
  return nullptr;
}

const Pose* PoseHolder::GetPose(const PoseTemplate& poseTemplate) const {
  // A hit may hold null, the mark of an earlier failed sampling, and is returned without another
  // try.
  if (auto it = cachedPose_.find(&poseTemplate); it != cachedPose_.end()) return it->second.get();
  std::unique_ptr<const Pose> pose;
  if (std::optional<Pose> sampled = poseTemplate.CreateFromTemplate(prefab)) {
    pose = std::make_unique<const Pose>(std::move(*sampled));
  }
  const Pose* raw = pose.get();
  cachedPose_.emplace(&poseTemplate, std::move(pose));
  return raw;
}

void PoseHolder::PreSetupPoses() const {
  for (const PoseTemplate& t : templates) GetPose(t);
}

}  // namespace QuorvinExtra
