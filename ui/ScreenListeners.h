#pragma once
// The screens' side of the flow and level events: while the screen controller lives, it subscribes the
// controller, the HUD and the win screens to them. Screens are found when an event comes (they may be
// hidden, or not woken yet), as the flow used to call them.

#include <vector>

#include "engine/core/Subscription.h"

class ScreenListeners {
 public:
  ScreenListeners() = default;
  ScreenListeners(const ScreenListeners&) = delete;
  ScreenListeners& operator=(const ScreenListeners&) = delete;
  ~ScreenListeners() = default;

  /// Subscribes to the current engine's flow and level events.
  void Listen();
  /// Undoes Listen.
  void Unlisten();

 private:
  std::vector<engine::Subscription> subs_;
};
