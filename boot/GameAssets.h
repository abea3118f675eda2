#pragma once
// Registers the game's data assets and template folders once at start, and checks them all (the
// check-assets command and the build check).

#include <string>
#include <vector>

class GameAssets {
 public:
  /// Registers every data asset name with its type, and the template folders under the assets root.
  /// Safe to call more than once.
  static void Register();
  /// Loads every data asset and template and runs the build checks. Each problem is one line naming its
  /// file; returns them all (empty: everything is fine).
  static std::vector<std::string> Check();
};
