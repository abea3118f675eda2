#pragma once
// The ads facade's log line: tag "Ads", green unless told.

#include <string>

#include "toolkit/SuperLog.h"

namespace QuorvinExtra {

/// Logs `text` with the tag "Ads".
inline void LogAds(const std::string& text, engine::Color color = engine::Color::Green()) {
  SuperLog::Log(text, nullptr, "Ads", color);
}

}  // namespace QuorvinExtra
