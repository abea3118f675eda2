#include "tools/chargen/RunCycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/chargen/CheerleaderLayout.h"

namespace chargen {
namespace {

using P = QuorvinExtra::PartName;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStride = RunCycle::kLength / RunCycle::kStrides;  // clip seconds per stride
// Part of a stride each foot spends on the ground; the rest is the swing (with a short flight phase).
constexpr float kStance = 0.42f;
// Root speed in clip time: the rig moves 2 units per game second while the clip plays 1.25 times faster.
constexpr float kClipSpeed = RunCycle::kRootSpeed / RunCycle::kPlaybackSpeed;
// How far the planted foot travels back under her during the stance.
constexpr float kStep = kClipSpeed * kStance * kStride;
constexpr float kKneeLift = 0.40f;

float Frac(float x) { return x - std::floor(x); }
float Degrees(float radians) { return radians * 180.0f / kPi; }

const LimbLayout& LimbOf(P part) { return *CheerleaderLayout::Find(part); }

float ThighLength() { return LimbOf(P::LeftUpLeg).restPosition.y - LimbOf(P::LeftLeg).restPosition.y; }
float ShinLength() { return LimbOf(P::LeftLeg).restPosition.y - LimbOf(P::LeftFoot).restPosition.y; }

}  // namespace

float RunCycle::HipDrop(float phase) {
  // Lowest in mid-stance of either foot, highest in the flight between steps.
  return -0.10f + 0.03f * std::sin(4 * kPi * phase + 2.07f);
}

Vec3 RunCycle::AnkleFromHipJoint(float legPhase, float hipDrop) {
  const float ground = LimbOf(P::LeftFoot).restPosition.y - (LimbOf(P::LeftUpLeg).restPosition.y + hipDrop);
  if (legPhase < kStance) {
    const float u = legPhase / kStance;
    return Vec3(0, ground, kStep * (0.5f - u));
  }
  // A Hermite path whose ends move back at the root's speed, so lift-off and touch-down do not scuff.
  const float u = (legPhase - kStance) / (1 - kStance);
  const float tangent = -kClipSpeed * (1 - kStance) * kStride;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float z = (2 * u3 - 3 * u2 + 1) * (-0.5f * kStep) + (u3 - 2 * u2 + u) * tangent +
                  (-2 * u3 + 3 * u2) * (0.5f * kStep) + (u3 - u2) * tangent;
  return Vec3(0, ground + kKneeLift * std::sin(kPi * u), z);
}

void RunCycle::SolveLeg(CheerPose& pose, bool left, const Vec3& target, bool swinging) {
  const float l1 = ThighLength();
  const float l2 = ShinLength();
  const float d = std::clamp(std::hypot(target.y, target.z), 0.3f, l1 + l2 - 1e-3f);
  const float toward = std::atan2(target.z, -target.y);  // forward of straight down
  const float thighOff = std::acos(std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f));
  const float inner = std::acos(std::clamp((l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2), -1.0f, 1.0f));
  const float thigh = toward + thighOff;  // the knee points forward
  const float knee = kPi - inner;
  // The planted foot stays flat; the swinging one points its toes a little.
  const float foot = thigh - knee + (swinging ? 0.35f : 0.0f);
  pose.Turn(left ? P::LeftUpLeg : P::RightUpLeg, Vec3(-Degrees(thigh), 0, 0))
      .Turn(left ? P::LeftLeg : P::RightLeg, Vec3(Degrees(knee), 0, 0))
      .Turn(left ? P::LeftFoot : P::RightFoot, Vec3(Degrees(foot), 0, 0));
}

CheerPose RunCycle::PoseAt(float clipTime) {
  const float left = Frac(clipTime / kStride);
  const float right = Frac(left + 0.5f);
  const float drop = HipDrop(left);
  CheerPose pose;
  const float swingL = std::cos(2 * kPi * left);  // 1 when the left foot lands in front
  pose.MoveHip(Vec3(0, drop, 0)).Turn(P::Hip, Vec3(0, 3 * swingL, 0));
  SolveLeg(pose, true, AnkleFromHipJoint(left, drop), left >= kStance);
  SolveLeg(pose, false, AnkleFromHipJoint(right, drop), right >= kStance);
  // The chest turns against the pelvis and the head keeps looking ahead.
  pose.Turn(P::Spine, Vec3(8, -3 * swingL, 0))
      .Turn(P::Spine1, Vec3(4, -3 * swingL, 0))
      .Turn(P::Spine2, Vec3(2, -4 * swingL, 0))
      .Turn(P::Neck, Vec3(-4, 4 * swingL, 0))
      .Turn(P::Head, Vec3(-6, 2 * swingL, 0));
  // Each arm swings forward with the opposite leg, elbows bent.
  const float swingR = -swingL;
  pose.Turn(P::LeftArm, Vec3(-10 - 38 * swingR, 0, -12))
      .Turn(P::RightArm, Vec3(-10 - 38 * swingL, 0, 12))
      .Turn(P::LeftForeArm, Vec3(-95 - 12 * swingR, 0, 0))
      .Turn(P::RightForeArm, Vec3(-95 - 12 * swingL, 0, 0))
      .Both(P::LeftHand, P::RightHand, Vec3(-10, 0, 0));
  return pose;
}

}  // namespace chargen
