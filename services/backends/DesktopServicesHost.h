#pragma once
// A hidden object that survives scene loads and runs the desktop backends' delayed reports as routines, so
// "the SDK answers later" happens on game time, deterministically, like every other timed sequence.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvinExtra {

class DesktopServicesHost : public engine::Component {
 public:
  /// Name of the host's object.
  static constexpr const char* kObjectName = "DesktopServices";

  /// The host of the current engine, created (hidden, kept across scene loads) on first use.
  static DesktopServicesHost& Get();
  /// Runs `fn` after `seconds` of game time (0: in the next frame's routine pass).
  static void After(double seconds, std::function<void()> fn);

 private:
  static inline engine::Ref<DesktopServicesHost> current_;
};

}  // namespace QuorvinExtra
