#pragma once
// The game's sound table: one clip per slot, named as in assets/sounds/<name>.wav. A designer asset,
// loaded by name ("SoundResources") on first use and kept for the run.

#include <string>
#include <string_view>

#include "engine/assets/DataAsset.h"

class SoundResources : public engine::DataAsset<SoundResources> {
 public:
  static constexpr std::string_view kAssetName = "SoundResources";

  /// Clip names per slot ("" plays nothing); the defaults are the slot names, which the generated files use.
  std::string btnTap = "btnTap";
  std::string coinRun = "coinRun";
  std::string ding = "ding";
  std::string positive = "positive";
  std::string negative = "negative";
  std::string swipeHeavy = "swipeHeavy";
  std::string buy = "buy";
  std::string coinEat = "coinEat";
  std::string coinChestEat = "coinChestEat";
  std::string footstep = "footstep";
  std::string jump = "jump";
  std::string flipOne = "flipOne";
  std::string flipJump = "flipJump";
  std::string trampoline = "trampoline";
  std::string crystalShatter = "crystalShatter";
  std::string swingIn = "swingIn";
  std::string swingOut = "swingOut";
  std::string crash = "crash";
  std::string stack = "stack";
  std::string stackWin = "stackWin";
  std::string winDrumRoll = "winDrumRoll";
  std::string winBoom = "winBoom";
  std::string winFlip = "winFlip";
  std::string winFinal = "winFinal";
  std::string winFirework = "winFirework";
  /// The looping music of the screens and of play.
  std::string musicMenu = "musicMenu";
  std::string musicPlay = "musicPlay";

  static void Describe(engine::FieldList<SoundResources>& f);
  /// Registers the asset name with the asset checker. Safe to call more than once.
  static void Register();
};
