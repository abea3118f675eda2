#include "cheer/CheerRigConfig.h"

const CheerRigConfig& CheerRigConfig::Settings() {
  static const CheerRigConfig defaults;
  const CheerRigConfig* loaded = Instance();
  return loaded ? *loaded : defaults;
}

void CheerRigConfig::Describe(engine::FieldList<CheerRigConfig>& f) {
  f.Add("legLength", &CheerRigConfig::legLength)
      .Add("bodyLength", &CheerRigConfig::bodyLength)
      .Add("armLength", &CheerRigConfig::armLength)
      .Add("runAnimMult", &CheerRigConfig::runAnimMult)
      .Add("runClipSpareEnd", &CheerRigConfig::runClipSpareEnd)
      .Add("runSpeed", &CheerRigConfig::runSpeed)
      .Add("flipPower", &CheerRigConfig::flipPower)
      .Add("flipPowerBonus", &CheerRigConfig::flipPowerBonus)
      .Add("flipJumpBase", &CheerRigConfig::flipJumpBase)
      .Add("flipJumpAdd", &CheerRigConfig::flipJumpAdd)
      .Add("flipFlipAdd", &CheerRigConfig::flipFlipAdd)
      .Add("stackingBodySize", &CheerRigConfig::stackingBodySize);
}
