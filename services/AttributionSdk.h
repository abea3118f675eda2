#pragma once
// The install-attribution SDK, as far as start-up needs it.

#include <string>

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class AttributionSdk : public ServiceBackend {
 public:
  /// Sets the developer key (a secret: never logged).
  virtual void SetDevKey(const std::string& devKey) = 0;
  /// Sets the application id the SDK reports under (the store package id).
  virtual void SetAppId(const std::string& appId) = 0;
  /// Initialises the SDK; its callbacks go to the scene object named `callbackObjectName`.
  virtual void Init(const std::string& devKey, const std::string& callbackObjectName) = 0;
};

}  // namespace QuorvinExtra
