#pragma once
// Start-up of the game-services login. Nothing else in the game depends on the player being signed in.

namespace QuorvinExtra {

class GPGSHelper {
 public:
  /// Logs the start, listens (once) to the login's outcome and asks the module to sign the player in.
  static void DoInit();
  /// The same as DoInit().
  static void Init() { DoInit(); }

  /// Logs "User logged in successfully." (tag "Core", green).
  static void OnUserLoginSucceeded();
  /// Logs "User logged in failed." (tag "Core", yellow).
  static void OnUserLoginFailed();
};

}  // namespace QuorvinExtra
