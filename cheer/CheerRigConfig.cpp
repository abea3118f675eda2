/*
 * Supplies the rig's tuning values, falling back to built-in defaults when no settings are loaded,
 * and works out how long the run lasts.
 */
#include "cheer/CheerRigConfig.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipLibrary.h"

const CheerRigConfig& CheerRigConfig::Settings() {
  static const CheerRigConfig defaults;
  // Asked on every call, so settings that load later replace the defaults for new callers.
  const CheerRigConfig* loaded = Instance();
  return loaded ? *loaded : defaults;
}

// The clip's length without its spare end, divided by the playback speed: 5 s with 1 s spare at
// speed 2 gives 2 s.
float CheerRigConfig::RunActualTime() const {
  if (!runClip.empty()) {
    if (auto clip = engine::ClipLibrary::Get(runClip)) return (clip->length - runClipSpareEnd) / runAnimMult;
  }
  // With no clip named or found, the run counts as 4 s at normal speed.
  return 4.0f / runAnimMult;
}

void CheerRigConfig::Describe(engine::FieldList<CheerRigConfig>& f) {
  f.Add("legLength", &CheerRigConfig::legLength)
      .Add("bodyLength", &CheerRigConfig::bodyLength)
      .Add("armLength", &CheerRigConfig::armLength)
      .Add("runClip", &CheerRigConfig::runClip)
      .Add("runAnimMult", &CheerRigConfig::runAnimMult)
      .Add("runClipSpareEnd", &CheerRigConfig::runClipSpareEnd)
      .Add("runSpeed", &CheerRigConfig::runSpeed)
      .Add("flipPower", &CheerRigConfig::flipPower)
      .Add("flipPowerBonus", &CheerRigConfig::flipPowerBonus)
      .Add("flipOnDrive", &CheerRigConfig::flipOnDrive)
      .Add("flipOffDrive", &CheerRigConfig::flipOffDrive)
      .Add("flipJumpBase", &CheerRigConfig::flipJumpBase)
      .Add("flipJumpAdd", &CheerRigConfig::flipJumpAdd)
      .Add("flipFlipAdd", &CheerRigConfig::flipFlipAdd)
      .Add("stackClip", &CheerRigConfig::stackClip)
      .Add("stackingBodySize", &CheerRigConfig::stackingBodySize);
}
