#include "services/backends/DesktopGameServicesLogin.h"

#include "services/backends/DesktopServicesHost.h"

namespace QuorvinExtra {

void DesktopGameServicesLogin::Init() {
  // Reported a frame later, as the real module does: listeners never run inside the caller's Init.
  DesktopServicesHost::After(0, WhileAlive([this] { loginSucceeded.Invoke(); }));
}

}  // namespace QuorvinExtra
