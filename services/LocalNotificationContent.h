#pragma once
// What a local notification shows, and the user info that comes back when the player opens the game from it.

#include <map>
#include <string>

namespace QuorvinExtra {

struct LocalNotificationContent {
  /// Title line.
  std::string title;
  /// Body text.
  std::string body;
  /// Entries handed back on opening (the game uses only "id").
  std::map<std::string, std::string> userInfo;
};

}  // namespace QuorvinExtra
