#pragma once
// Fetches a small plain-text document by address (the toolkit's version endpoint).

#include <functional>
#include <string>

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class TextFetcher : public ServiceBackend {
 public:
  /// Starts fetching `url`; `onAnswer` runs later (or at once) with the text. False, with `*error` set, when
  /// the request cannot even start; `onAnswer` then never runs.
  virtual bool Fetch(const std::string& url, std::function<void(const std::string&)> onAnswer, std::string* error) = 0;
};

}  // namespace QuorvinExtra
