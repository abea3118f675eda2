/*
 * Builds the cheerleader's animation clips from code and writes them out as JSON. Each clip
 * function starts a builder with Clip, then keys whole CheerPose values at times in seconds; the
 * local pose helpers hold shapes that several clips share. States ties animator state names to
 * clip names, so those strings must agree with the names given to Clip. Looping clips close by
 * keying the same pose at both ends.
 */
#include "tools/chargen/CheerClips.h"

#include <array>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "tools/chargen/CheerPose.h"
#include "tools/chargen/RunCycle.h"

namespace chargen {
namespace {

using P = QuorvinExtra::PartName;
using engine::ClipBuilder;
using engine::Vec3;

// Key times need not fall on whole frames: the spawn clip's key at 0.18 s lies at frame 5.4.
constexpr float kFrameRate = 30;

ClipBuilder Clip(const char* name, float length, bool loop) {
  ClipBuilder b(name);
  b.SetLength(length).SetLoop(loop).SetFrameRate(kFrameRate);
  return b;
}

// The left arm on the hip: turned about its length so the elbow bends out to the side, then lowered out.
CheerPose& HandOnHip(CheerPose& p, bool left) {
  // Mirrors the pose for the right arm: the Y and Z turns change sign, while the forearm's bend
  // about X is the same on both sides.
  const float s = left ? 1.0f : -1.0f;
  // The right-hand factor applies first, so the arm twists by 55 degrees and is then lowered by
  // 40. Swapping the factors gives a different pose.
  const engine::Quat arm =
      engine::math::AngleAxis(-40 * s, Vec3(0, 0, 1)) * engine::math::AngleAxis(55 * s, Vec3(0, 1, 0));
  return p.Turn(left ? P::LeftArm : P::RightArm, arm).Turn(left ? P::LeftForeArm : P::RightForeArm, Vec3(-115, 0, 0));
}

CheerPose Crouch() {
  CheerPose p;
  // The hip drops as the knees bend. The X turns down each leg cancel out (-45 + 80 - 35 = 0),
  // which keeps the feet level, so a change to one angle needs a matching change in the others.
  p.MoveHip({0, -0.16f, 0.03f})
      .Both(P::LeftUpLeg, P::RightUpLeg, {-45, 0, 0})
      .Both(P::LeftLeg, P::RightLeg, {80, 0, 0})
      .Both(P::LeftFoot, P::RightFoot, {-35, 0, 0})
      .Turn(P::Spine, {12, 0, 0})
      .Both(P::LeftArm, P::RightArm, {15, 0, -15});
  return p;
}

// Fists at the shoulders, knees soft: the wind-up of a pump.
CheerPose Pump() {
  CheerPose p;
  // The leg turns cancel here as well: -22 + 40 - 18 = 0.
  p.MoveHip({0, -0.07f, 0})
      .Both(P::LeftUpLeg, P::RightUpLeg, {-22, 0, 0})
      .Both(P::LeftLeg, P::RightLeg, {40, 0, 0})
      .Both(P::LeftFoot, P::RightFoot, {-18, 0, 0})
      .Both(P::LeftArm, P::RightArm, {-20, 0, -70})
      .Both(P::LeftForeArm, P::RightForeArm, {-130, 0, 0})
      .Turn(P::Head, {8, 0, 0});
  return p;
}

// Arms high in the V, on her toes.
CheerPose HighV() {
  CheerPose p = CheerPose::Success();
  p.MoveHip({0, 0.05f, 0})
      .Both(P::LeftShoulder, P::RightShoulder, {0, 0, -22})
      .Both(P::LeftArm, P::RightArm, {0, 0, -140})
      .Both(P::LeftFoot, P::RightFoot, {25, 0, 0})
      .Turn(P::Head, {-14, 0, 0});
  return p;
}

}  // namespace

std::span<const CheerClips::StateEntry> CheerClips::States() {
  // Static, because the returned span only points at the array and must stay valid after the call.
  // The run state alone takes its speed from RunCycle; the others play at 1.
  static const std::array<StateEntry, 6> kStates = {
      StateEntry{kSpawnState, "cheer-spawn", 1, ""},  StateEntry{"stand", "cheer-stand", 1, ""},
      StateEntry{"shop", "cheer-shop", 1, ""},        StateEntry{"run", "cheer-run", RunCycle::kPlaybackSpeed, ""},
      StateEntry{"win-a", "cheer-win-a", 1, "win-a"}, StateEntry{"win-b", "cheer-win-b", 1, "win-b"},
  };
  return kStates;
}

// Seven clips for six states: the pose clip has no state in the table above.
std::vector<ClipBuilder> CheerClips::All() { return {Poses(), Spawn(), Stand(), Shop(), Run(), WinA(), WinB()}; }

bool CheerClips::WriteAll(const std::filesystem::path& folder) {
  bool ok = true;
  // The write stands before "&& ok" so that one failed file does not stop the rest. With the
  // operands swapped, the first failure would skip every later clip.
  for (const ClipBuilder& b : All()) ok = b.WriteFile(folder / (b.Build().name + ".json")) && ok;
  return ok;
}

ClipBuilder CheerClips::Poses() {
  // One pose per whole second, the last on the clip's end. A fifth pose at 4 s would need a longer
  // clip.
  ClipBuilder b = Clip(kPoseClip, 3, false);
  CheerPose::Stand().Key(b, 0);
  CheerPose::Straight().Key(b, 1);
  CheerPose::Curl().Key(b, 2);
  CheerPose::Success().Key(b, 3);
  return b;
}

ClipBuilder CheerClips::Spawn() {
  ClipBuilder b = Clip("cheer-spawn", 0.6f, false);
  Crouch().Key(b, 0);
  CheerPose pop = HighV();
  pop.MoveHip({0, 0.08f, 0});
  pop.Key(b, 0.18f);
  CheerPose wave;
  wave.Turn(P::RightShoulder, {0, 0, 15})
      .Turn(P::RightArm, {0, 0, 145})
      .Turn(P::RightForeArm, {-20, 0, 0})
      .Turn(P::Head, {0, 0, -8});
  wave.Key(b, 0.36f);
  // The same pose is keyed again with just the right arm turned anew, which makes the wave.
  wave.Turn(P::RightArm, {0, 0, 120}).Key(b, 0.46f);
  // Ends on the pose that opens the stand clip, so the change from one to the other has no jump.
  CheerPose::Stand().Key(b, 0.6f);
  return b;
}

ClipBuilder CheerClips::Stand() {
  ClipBuilder b = Clip("cheer-stand", 2.4f, true);
  CheerPose::Stand().Key(b, 0);
  CheerPose breath;
  breath.MoveHip({0, -0.008f, 0})
      .Turn(P::Spine1, {-2, 0, 0})
      .Turn(P::Spine2, {-2, 0, 0})
      .Both(P::LeftArm, P::RightArm, {-3, 0, -5})
      .Both(P::LeftForeArm, P::RightForeArm, {-8, 0, 0})
      .Turn(P::Head, {3, 0, 3});
  breath.Key(b, 1.2f);
  // Same pose as at 0, with the breath halfway between at 1.2 s, so the loop has no seam.
  CheerPose::Stand().Key(b, 2.4f);
  return b;
}

ClipBuilder CheerClips::Shop() {
  ClipBuilder b = Clip("cheer-shop", 3.2f, true);
  // Keys at 0, 0.4, 0.8, 1.2 and 1.6 s, with the raised arm at 130, 155, 130, 155 and 130 degrees.
  for (int i = 0; i <= 4; ++i) {
    CheerPose p;
    HandOnHip(p, true);
    p.Turn(P::Hip, {0, 0, 3})
        .Turn(P::RightShoulder, {0, 0, 15})
        .Turn(P::RightArm, {0, 0, i % 2 == 0 ? 130.0f : 155.0f})
        .Turn(P::RightForeArm, {-15, 0, 0})
        .Turn(P::Head, {0, 0, -7})
        .Both(P::LeftUpLeg, P::RightUpLeg, {0, 0, 2});
    p.Key(b, 0.4f * static_cast<float>(i));
  }
  CheerPose both;
  HandOnHip(both, true);
  HandOnHip(both, false);
  both.Turn(P::Hip, {0, 0, -3}).Turn(P::Head, {4, 0, 8}).Turn(P::Spine2, {0, 6, 0});
  both.Key(b, 2.3f);
  // Back to the start of the wave, so the loop closes.
  CheerPose start;
  // These values repeat the first pass of the loop above (i = 0, arm at 130), so a change to one
  // must be made in the other too.
  HandOnHip(start, true);
  start.Turn(P::Hip, {0, 0, 3})
      .Turn(P::RightShoulder, {0, 0, 15})
      .Turn(P::RightArm, {0, 0, 130})
      .Turn(P::RightForeArm, {-15, 0, 0})
      .Turn(P::Head, {0, 0, -7})
      .Both(P::LeftUpLeg, P::RightUpLeg, {0, 0, 2});
  start.Key(b, 3.2f);
  return b;
}

ClipBuilder CheerClips::Run() {
  ClipBuilder b = Clip("cheer-run", RunCycle::kLength, true);
  // Keyed at 24 per second: 104 keys, the last one on the end of the clip, equal to the first.
  constexpr int kKeys = 104;
  // The bound is inclusive: i = kKeys gives t = kLength, which puts a key on the very end of the
  // clip.
  for (int i = 0; i <= kKeys; ++i) {
    const float t = RunCycle::kLength * static_cast<float>(i) / kKeys;
    RunCycle::PoseAt(t).Key(b, t);
  }
  return b;
}

ClipBuilder CheerClips::WinA() {
  ClipBuilder b = Clip("cheer-win-a", 1.6f, false);
  // Both win clips start and end on the Success pose and pass through HighV, which is built from
  // it.
  CheerPose::Success().Key(b, 0);
  Pump().Key(b, 0.25f);
  HighV().Key(b, 0.5f);
  Pump().Key(b, 0.8f);
  HighV().Key(b, 1.1f);
  CheerPose::Success().Key(b, 1.6f);
  return b;
}

ClipBuilder CheerClips::WinB() {
  ClipBuilder b = Clip("cheer-win-b", 1.6f, false);
  CheerPose::Success().Key(b, 0);
  CheerPose punch;
  HandOnHip(punch, true);
  punch.Turn(P::RightShoulder, {0, 0, 20}).Turn(P::RightArm, {0, 0, 158}).Turn(P::Head, {-6, 0, -6});
  punch.Key(b, 0.3f);
  // A copy, so punch itself stays without the raised leg and can be keyed again at 0.9 s to bring
  // the leg back down while the arm stays up.
  CheerPose kick = punch;
  kick.Turn(P::RightUpLeg, {-75, 0, 0}).Turn(P::RightFoot, {30, 0, 0}).Turn(P::Spine, {-6, 0, 0});
  kick.Key(b, 0.6f);
  punch.Key(b, 0.9f);
  HighV().Key(b, 1.2f);
  CheerPose::Success().Key(b, 1.6f);
  return b;
}

}  // namespace chargen
