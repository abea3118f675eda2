#include "services/EasyMobileHelper.h"

#include "engine/core/Log.h"
#include "services/LoadWaiterHost.h"
#include "services/MobileRuntime.h"
#include "services/PlatformServices.h"

namespace QuorvinExtra {

void EasyMobileHelper::Init() {
  PlatformServices::Current().mobileRuntime().Init();
  LoadWaiterHost* host = LoadWaiterHost::Find();
  if (!host) {
    engine::Log::Warning("EasyMobileHelper: no start-up host (Bootstrap) to hold the game scene for the runtime");
    return;
  }
  // Ask the slot each frame rather than keep a reference: a backend replaced meanwhile must not dangle.
  host->AddLoadWaiter(kLoadWaiterTag,
                      engine::Wait::Until([] { return PlatformServices::Current().mobileRuntime().IsInitialized(); }));
}

}  // namespace QuorvinExtra
