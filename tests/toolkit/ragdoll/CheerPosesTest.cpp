// The cheerleader's shipped pose library: it loads cleanly, has every pose the rig asks for, and its clip
// poses a doll whose limbs are named after their bones and nested under "Hip".

#include "engine/anim/ClipLibrary.h"
#include "engine/assets/LoadReport.h"
#include "tests/toolkit/ragdoll/RagdollFixture.h"
#include "toolkit/ragdoll/PartNameUtils.h"

namespace QuorvinExtra::test {
namespace {

using P = PartName;

class CheerPosesTest : public RagdollFixture {
 protected:
  // The twenty bones, each under its parent, carrying only what sampling needs.
  static engine::GameObject* BoneDoll() {
    struct Bone {
      PartName name;
      int parent;
    };
    const Bone bones[] = {{P::Hip, -1},          {P::Spine, 0},      {P::Spine1, 1},        {P::Spine2, 2},
                          {P::Neck, 3},          {P::Head, 4},       {P::LeftUpLeg, 0},     {P::LeftLeg, 6},
                          {P::LeftFoot, 7},      {P::RightUpLeg, 0}, {P::RightLeg, 9},      {P::RightFoot, 10},
                          {P::LeftShoulder, 3},  {P::LeftArm, 12},   {P::LeftForeArm, 13},  {P::LeftHand, 14},
                          {P::RightShoulder, 3}, {P::RightArm, 16},  {P::RightForeArm, 17}, {P::RightHand, 18}};
    engine::GameObject* root = engine::GameObject::Create("Cheerleader");
    std::vector<engine::GameObject*> made;
    for (const Bone& b : bones) {
      engine::Transform* parent = b.parent < 0 ? &root->transform() : &made[static_cast<size_t>(b.parent)]->transform();
      engine::GameObject* go = engine::GameObject::Create(std::string(engine::EnumToName(b.name)), parent);
      go->AddComponent<Bodypart>()->Setup();
      made.push_back(go);
    }
    return root;
  }
};

TEST_F(CheerPosesTest, TheLibraryAndItsClipLoadWithoutProblemsAndCoverTheRigsPoses) {
  engine::LoadReport report;
  report.SetLogging(false);
  std::unique_ptr<PoseHolder> library = PoseHolder::Load("CheerPoses", report);
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(report.issues().empty()) << report.issues().front().message;
  EXPECT_FALSE(library->prefab.empty());
  for (const char* name : {"stand", "straight", "curl", "success"}) {
    const auto it = std::find_if(library->templates.begin(), library->templates.end(),
                                 [&](const PoseTemplate& t) { return t.name == name; });
    ASSERT_NE(it, library->templates.end()) << name;
    engine::LoadReport clipReport;
    clipReport.SetLogging(false);
    auto clip = engine::ClipLibrary::Load(it->clip, clipReport);
    ASSERT_NE(clip, nullptr) << it->clip;
    EXPECT_TRUE(clipReport.issues().empty()) << it->clip;
  }
}

TEST_F(CheerPosesTest, TheClipPosesEveryKeyedBoneOfABoneNamedDoll) {
  engine::LoadReport report;
  report.SetLogging(false);
  std::unique_ptr<PoseHolder> library = PoseHolder::Load("CheerPoses", report);
  ASSERT_NE(library, nullptr);
  engine::GameObject* doll = BoneDoll();
  std::vector<std::string> warnings;
  const int listener = engine::Log::AddListener([&](const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Info) warnings.push_back(line.text);
  });
  std::map<std::string, Pose> poses;
  for (const PoseTemplate& t : library->templates) {
    std::optional<Pose> pose = t.CreateFromAnimation(*doll);
    ASSERT_TRUE(pose.has_value()) << t.name;
    EXPECT_EQ(pose->parts.size(), 20u) << t.name;
    poses[t.name] = *pose;
  }
  engine::Log::RemoveListener(listener);
  EXPECT_TRUE(warnings.empty()) << warnings.front();

  auto rot = [&](const std::string& pose, PartName part) {
    for (const PosePart& p : poses.at(pose).parts) {
      if (p.part == part) return p.localRot;
    }
    return Quat(0, 0, 0, 0);
  };
  // Curled: the thighs come up in front (a negative turn about x brings -y to +z), the spine bends.
  // Every pose carries the hip's quarter turn and its children's counter-turn, so limbs are checked in
  // the body frame: the product of the local rotations down the chain.
  auto world = [&](const std::string& p, std::initializer_list<PartName> chain) {
    Quat q(1, 0, 0, 0);
    for (PartName b : chain) q = q * rot(p, b);
    return q;
  };
  const auto leftArm = {P::Hip, P::Spine, P::Spine1, P::Spine2, P::LeftShoulder, P::LeftArm};
  const auto rightArm = {P::Hip, P::Spine, P::Spine1, P::Spine2, P::RightShoulder, P::RightArm};
  EXPECT_GT((world("curl", {P::Hip, P::LeftUpLeg}) * Vec3(0, -1, 0)).z, 0.8f);
  EXPECT_GT(engine::math::Angle(rot("curl", P::Spine), Quat(1, 0, 0, 0)), 10.0f);
  EXPECT_GT((world("straight", leftArm) * Vec3(0, -1, 0)).y, 0.9f);
  EXPECT_LT((world("stand", rightArm) * Vec3(0, -1, 0)).y, -0.9f);
  EXPECT_LT(engine::math::Angle(world("stand", {P::Hip, P::LeftUpLeg}), Quat(1, 0, 0, 0)), 0.01f);
}

}  // namespace
}  // namespace QuorvinExtra::test
