#pragma once
// Text requests on a machine without network access: only file:// addresses are read (synchronously); any
// other scheme is refused as a request that cannot start.

#include "services/TextFetcher.h"

namespace QuorvinExtra {

class FileUrlFetcher : public TextFetcher {
 public:
  bool Fetch(const std::string& url, std::function<void(const std::string&)> onAnswer, std::string* error) override;
};

}  // namespace QuorvinExtra
