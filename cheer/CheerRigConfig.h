#pragma once
// Tuning of the cheerleader's run, launch and spin, shared by every cheerleader.

#include <limits>
#include <string>
#include "engine/assets/DataAsset.h"

#include "engine/math/Types.h"
#include "toolkit/ragdoll/Bodypart.h"

class CheerRigConfig : public engine::DataAsset<CheerRigConfig> {
 public:
  static constexpr const char* kAssetName = "CheerRigConfig";

  float legLength = 1.15f;  // kept for the data; nothing reads it
  /// Swing-bar hang distance parts.
  float bodyLength = 0.45f;
  float armLength = 0.75f;
  /// The run clip (by name); its length sets how long the run lasts.
  std::string runClip;
  /// Playback speed-up of the run clip.
  float runAnimMult = 1.25f;
  /// Seconds cut from the end of the run clip.
  float runClipSpareEnd = 1.0f / 3.0f;
  /// Run speed, units per second.
  float runSpeed = 2;
  /// Spin motor strength on normal and bonus levels.
  float flipPower = 525;
  float flipPowerBonus = 625;
  /// Hip drive while curled and while straight.
  QuorvinExtra::Bodypart::CustomJointDrive flipOnDrive{0, 10, std::numeric_limits<float>::max()};
  QuorvinExtra::Bodypart::CustomJointDrive flipOffDrive{0, 3, std::numeric_limits<float>::max()};
  /// Base arc height of a flip jump, and the extra height per flip already made.
  float flipJumpBase = 2.5f;
  float flipJumpAdd = 1.5f;  // kept for the data; nothing reads it
  float flipFlipAdd = 1.5f;
  std::string stackClip;  // kept for the data; nothing reads it
  /// Spacing of stack slots: rows along y, columns along z.
  engine::Vec3 stackingBodySize{0, 1.9f, 1.07f};

  /// Seconds the run lasts: the run clip less its spare end, sped up; 4 s of clip without a clip.
  float RunActualTime() const;
  /// How far ahead of the start point the run ends and the flip phase starts.
  float RunDistance() const { return runSpeed * RunActualTime(); }

  /// The configuration, or the defaults when its file is missing.
  static const CheerRigConfig& Settings();

  static void Describe(engine::FieldList<CheerRigConfig>& f);
};
