#pragma once
// The scene the boot scene loads. It holds the game's scene singletons as they are built; today it is
// the empty play scene the headless runner and the window start in.

class GameScene {
 public:
  /// The name the boot scene loads.
  static constexpr const char* kName = "GameScene";
  /// Registers the scene's builder with the scene manager. Safe to call more than once.
  static void Register();
};
