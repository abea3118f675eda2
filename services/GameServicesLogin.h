#pragma once
// The game-services module's player login.

#include "engine/core/Event.h"
#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class GameServicesLogin : public ServiceBackend {
 public:
  /// Raised when the player has been signed in.
  engine::Event<> loginSucceeded;
  /// Raised when signing in failed.
  engine::Event<> loginFailed;

  /// Initialises the module and signs the player in as its settings say; one of the events follows.
  virtual void Init() = 0;
};

}  // namespace QuorvinExtra
