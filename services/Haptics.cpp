/*
 * Maps haptic kinds to fixed literals; a number cast to HapticType that matches no kind gives
 * "Unknown".
 */
#include "services/Haptics.h"

namespace QuorvinExtra {

const char* HapticTypeName(HapticType kind) {
  switch (kind) {
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::Success: return "Success";
    case HapticType::Failure: return "Failure";
  }
  return "Unknown";
}

}  // namespace QuorvinExtra
