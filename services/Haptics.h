#pragma once
// The platform's haptics library: short feedback patterns of a few named kinds. The game never asks for a
// plain vibration, only for one of these kinds, so every platform can map them to what feels right.

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

/// The haptic kinds the game uses.
enum class HapticType { LightImpact, MediumImpact, Success, Failure };

class Haptics : public ServiceBackend {
 public:
  /// Starts the haptics engine (the vibration setting is on). Calling it again is harmless.
  virtual void Prepare() = 0;
  /// Stops the haptics engine (the vibration setting is off). Calling it again is harmless.
  virtual void Release() = 0;
  /// Plays one haptic of `kind`.
  virtual void Play(HapticType kind) = 0;
};

/// The name of a haptic kind ("LightImpact"...), for logs and reports.
const char* HapticTypeName(HapticType kind);

}  // namespace QuorvinExtra
