#pragma once
// The mobile-services runtime on the desktop: nothing to host, but it keeps the device's timing shape by
// reporting "initialised" a short, fixed while after it starts.

#include "services/MobileRuntime.h"

namespace QuorvinExtra {

class DesktopMobileRuntime : public MobileRuntime {
 public:
  /// Game time from Init() to the "initialised" report (seconds).
  static constexpr double kInitSeconds = 0.2;

  void Init() override;
  bool IsInitialized() const override { return initialized_; }

 private:
  bool started_ = false;
  bool initialized_ = false;
};

}  // namespace QuorvinExtra
