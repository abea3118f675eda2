// Bone groups, sides and the normalised relative masses the doll's mass set-up shares out.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "toolkit/ragdoll/PartNameUtils.h"

namespace QuorvinExtra {
namespace {

using P = PartName;

TEST(PartNameUtilsTest, EveryBoneHasOneGroupAndTheSideItsNameSays) {
  struct Case {
    PartName name;
    PartType type;
    PartSide side;
  };
  const Case cases[] = {
      {P::None, PartType::None, PartSide::None},          {P::Hip, PartType::Body, PartSide::None},
      {P::Spine2, PartType::Body, PartSide::None},        {P::Neck, PartType::Head, PartSide::None},
      {P::Head, PartType::Head, PartSide::None},          {P::LeftUpLeg, PartType::Legs, PartSide::Left},
      {P::RightFoot, PartType::Legs, PartSide::Right},    {P::LeftShoulder, PartType::Arms, PartSide::Left},
      {P::RightForeArm, PartType::Arms, PartSide::Right}, {P::RightHand, PartType::Arms, PartSide::Right},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PartNameUtils::Type(c.name), c.type) << engine::EnumToName(c.name);
    EXPECT_EQ(PartNameUtils::Side(c.name), c.side) << engine::EnumToName(c.name);
  }
  // The groups cover the twenty bones exactly once; None is in none.
  int members = 0;
  for (const auto& [type, bones] : PartNameUtils::typeDict()) members += static_cast<int>(bones.size());
  EXPECT_EQ(members, 20);
  const std::vector<PartName> arms = {P::LeftArm, P::RightArm};
  EXPECT_TRUE(PartNameUtils::Is(P::RightArm, arms));
  EXPECT_FALSE(PartNameUtils::Is(P::RightForeArm, arms));
  EXPECT_FALSE(PartNameUtils::Is(P::Hip, {}));
}

TEST(PartNameUtilsTest, NormalisedMassesOverAllBonesDivideByTheirSumOf5_18) {
  const auto weights = PartNameUtils::GetNormalizedMasses();
  ASSERT_EQ(weights.size(), 21u);
  EXPECT_FLOAT_EQ(weights.at(P::Hip), 1.0f / 5.18f);
  EXPECT_FLOAT_EQ(weights.at(P::LeftHand), 0.02f / 5.18f);
  EXPECT_FLOAT_EQ(weights.at(P::None), 0.0f);
  const double sum =
      std::accumulate(weights.begin(), weights.end(), 0.0, [](double s, const auto& e) { return s + e.second; });
  EXPECT_NEAR(sum, 1.0, 1e-6);
}

TEST(PartNameUtilsTest, NormalisedMassesOfASubsetShareOnlyAmongThoseBones) {
  // A bone listed twice still counts once: the weights are per name.
  const std::vector<PartName> some = {P::Hip, P::Head, P::LeftHand, P::Hip};
  const auto weights = PartNameUtils::GetNormalizedMasses(some);
  ASSERT_EQ(weights.size(), 3u);
  EXPECT_FLOAT_EQ(weights.at(P::Hip), 1.0f / 1.27f);
  EXPECT_FLOAT_EQ(weights.at(P::Head), 0.25f / 1.27f);
  EXPECT_FLOAT_EQ(weights.at(P::LeftHand), 0.02f / 1.27f);
  // Nothing with a mass: no weights rather than a division by zero.
  EXPECT_TRUE(PartNameUtils::GetNormalizedMasses(std::vector<PartName>{P::None}).empty());
}

}  // namespace
}  // namespace QuorvinExtra
