#pragma once
// The mobile-services runtime that hosts the ad mediation, local notifications and game-services modules.
// It starts at once and reports later that it is initialised.

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class MobileRuntime : public ServiceBackend {
 public:
  /// Starts the runtime; IsInitialized() turns true once it reports back. A second call does nothing.
  virtual void Init() = 0;
  /// True once the runtime has reported that it is initialised.
  virtual bool IsInitialized() const = 0;
};

}  // namespace QuorvinExtra
