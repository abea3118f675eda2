#pragma once
// The scene the boot scene loads: the game controller, the input, the environment, the camera and the
// light from the template "GameScene" (assets/templates/GameScene.json), and the sound controller.

class GameScene {
 public:
  /// The name the boot scene loads.
  static constexpr const char* kName = "GameScene";
  /// The template the scene is built from.
  static constexpr const char* kTemplate = "GameScene";
  /// Registers the scene's builder with the scene manager. Safe to call more than once.
  static void Register();
};
