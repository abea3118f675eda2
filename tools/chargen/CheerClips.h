#pragma once
// The cheerleader's clips and the Animator states that play them. Every clip keys all twenty bones, so
// switching states never leaves a bone where the previous clip put it.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/ClipBuilder.h"

namespace chargen {

class CheerClips {
 public:
  /// One Animator state of the character.
  struct StateEntry {
    /// State name, as the game plays it.
    std::string state;
    /// Clip name (assets/clips/<clip>.json).
    std::string clip;
    /// Playback speed.
    float speed = 1;
    /// Float parameter that sets the normalised time ("" for none).
    std::string timeParameter;
  };

  /// The state she starts in.
  static constexpr const char* kSpawnState = "spawn";
  /// Name of the pose clip the pose library samples at whole seconds.
  static constexpr const char* kPoseClip = "CheerPoses";

  /// The states, the default one first.
  static std::span<const StateEntry> States();
  /// Every clip: the state clips and the pose clip.
  static std::vector<engine::ClipBuilder> All();
  /// Writes every clip into `folder` as <name>.json; false when one cannot be written.
  static bool WriteAll(const std::filesystem::path& folder);

  /// The pose clip: 0 s "stand", 1 s "straight", 2 s "curl", 3 s "success".
  static engine::ClipBuilder Poses();
  /// She pops in with a hop and a wave and ends standing.
  static engine::ClipBuilder Spawn();
  /// A gentle breathing idle.
  static engine::ClipBuilder Stand();
  /// A cheeky wave for the shop, hands to the hips.
  static engine::ClipBuilder Shop();
  /// The run cycle (see RunCycle).
  static engine::ClipBuilder Run();
  /// Celebration on the stack: two pumps and a jump, arms up.
  static engine::ClipBuilder WinA();
  /// Celebration on the stack: a punch up, a kick, then the V.
  static engine::ClipBuilder WinB();
};

}  // namespace chargen
