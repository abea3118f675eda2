/*
 * Reports itself initialised 0.2 seconds after the first Init; later calls do not restart the
 * wait.
 */
#include "services/backends/DesktopMobileRuntime.h"

#include "services/backends/DesktopServicesHost.h"

namespace QuorvinExtra {

void DesktopMobileRuntime::Init() {
  if (started_) return;
  started_ = true;
  DesktopServicesHost::After(kInitSeconds, WhileAlive([this] { initialized_ = true; }));
}

}  // namespace QuorvinExtra
