#pragma once
// The install-attribution SDK: start-up and rich events.

#include <string>
#include <utility>
#include <vector>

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
  /// Rich-event parameters: key and text value, in the order they were given.
  using RichParameters = std::vector<std::pair<std::string, std::string>>;
  /// Sends the rich event `name`; the SDK takes every parameter as text.
  virtual void SendRichEvent(const std::string& name, const RichParameters& parameters) = 0;
};

}  // namespace QuorvinExtra
