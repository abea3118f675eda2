#pragma once
// The platform's local-notification service: initialise, and clear what is pending or delivered.

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class LocalNotificationService : public ServiceBackend {
 public:
  /// Starts the service; IsInitialized() turns true once it reports back.
  virtual void Init() = 0;
  /// True once the service has reported that it is initialised.
  virtual bool IsInitialized() const = 0;
  /// Cancels every pending local notification of the game.
  virtual void CancelAllPending() = 0;
  /// Removes every delivered notification of the game from the tray.
  virtual void ClearAllDelivered() = 0;
};

}  // namespace QuorvinExtra
