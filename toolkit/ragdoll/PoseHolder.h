#pragma once
// A pose library (data asset): the poses a doll can be asked for by name, sampled from clips on a copy of
// the character on first use and cached for as long as the asset stays loaded, plus hand-authored ones.
// assets/data/<Name>.json:
//
//   {"prefab": "Cheerleader",
//    "templates": [{"name": "curl", "clip": "CheerPoses", "time": 2, "normalizedTime": false,
//                   "mask": {"transforms": [{"path": "Hip/LeftUpLeg", "active": false}]}}],
//    "manuals": ["CheerCurlManual"]}
//
// A manual pose asset is {"pose": {"name": "curl", "isManual": true, "parts": [{"part": "LeftArm",
// "localRot": [0, 0, -60]}]}}.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/DataAsset.h"
#include "toolkit/ragdoll/ManualPose.h"
#include "toolkit/ragdoll/Pose.h"
#include "toolkit/ragdoll/PoseTemplate.h"

namespace QuorvinExtra {

class PoseHolder : public engine::DataAsset<PoseHolder> {
 public:
  /// The template (registered name) of the character the template poses are sampled on.
  std::string prefab;
  /// Poses defined by a clip and a time.
  std::vector<PoseTemplate> templates;
  /// Hand-authored poses, by asset name.
  std::vector<engine::AssetRef<ManualPose>> manuals;

  /// The pose `name` (exact): with allowManual the first manual pose of that name wins, otherwise (or when
  /// none matches) the first template of that name, sampled once. Null when neither has it. The pointer
  /// stays valid while this asset and its manual poses stay loaded.
  const Pose* GetPose(std::string_view name, bool allowManual) const;
  /// The cached pose of one of this library's templates, sampled on first use; null (remembered, so the
  /// failure is logged once) when it cannot be sampled.
  const Pose* GetPose(const PoseTemplate& poseTemplate) const;
  /// Samples every template into the cache, in list order.
  void PreSetupPoses() const;
  /// Number of templates sampled (or tried) so far.
  size_t cachedCount() const { return cachedPose_.size(); }

  /// Designer fields, keyed by the member names.
  static void Describe(engine::FieldList<PoseHolder>& f);

 private:
  // Filled on demand, never cleared: a sampled pose is handed out by address and compared by identity.
  mutable std::map<const PoseTemplate*, std::unique_ptr<const Pose>> cachedPose_;
};

}  // namespace QuorvinExtra
