#pragma once
// The game-services login on the desktop: an offline sign-in that succeeds in the next frame.

#include "services/GameServicesLogin.h"

namespace QuorvinExtra {

class DesktopGameServicesLogin : public GameServicesLogin {
 public:
  void Init() override;
};

}  // namespace QuorvinExtra
