#include "services/backends/DesktopAttributionSdk.h"

namespace QuorvinExtra {

void DesktopAttributionSdk::Init(const std::string& devKey, const std::string& callbackObjectName) {
  devKey_ = devKey;
  callbackObjectName_ = callbackObjectName;
  initialized_ = true;
}

}  // namespace QuorvinExtra
