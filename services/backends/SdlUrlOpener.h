#pragma once
// Opens addresses with the system's URL handler through SDL (xdg-open on Linux desktops).

#include "services/UrlOpener.h"

namespace QuorvinExtra {

class SdlUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace QuorvinExtra
