#pragma once
// The rating prompt and the store link.

#include <string>

namespace QuorvinExtra {

class StoreHelper {
 public:
  static constexpr const char* kRateTitle = "Rate us";
  static constexpr const char* kRateMessage = "Do you enjoy the game? Maybe give us a rating :)";
  static constexpr const char* kRateYes = "Yes";
  static constexpr const char* kRateNo = "No";

  /// Shows the native alert asking for a rating; "Yes" sets the progress flag UserRated and opens the store,
  /// any other answer does nothing (the player is asked again at the next rating level).
  static void ShowRatePopup();
  /// Opens the store's page of this application (package id from PublishingConfig) with the system's URL
  /// handler. False when there is no configuration or the system could not open the link.
  static bool OpenStore();
  /// The store page of a package id, as a desktop opens it: the store's web page with "id=<packageName>".
  static std::string StoreUrl(const std::string& packageName);
};

}  // namespace QuorvinExtra
