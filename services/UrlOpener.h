#pragma once
// Hands an address to the system (browser, store app) to open.

#include <string>

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class UrlOpener : public ServiceBackend {
 public:
  /// Asks the system to open `url`; false (with a logged reason that does not repeat the address, which may
  /// carry store identities) when it could not.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace QuorvinExtra
