#include "services/AdsCore.h"

#include "services/AdsCoreEasy.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {

void AdsCore::Init() {
  SuperLog::Log("Init Ads...", nullptr, "Core", engine::Color::Magenta());
  AdsCoreEasy::Init();
}

void AdsCore::PostInit() { SuperLog::Log("Post init Ads...", nullptr, "Core", engine::Color::Magenta()); }

}  // namespace QuorvinExtra
