#pragma once
// The scene the boot scene loads: the game controller, the input, the environment, the camera and the
// light from the template "GameScene" (assets/templates/GameScene.json), the screens from the UI layout
// "GameScreens" (assets/ui/GameScreens.json), the popups from "Popups" (assets/ui/Popups.json), and the
// sound controller.

namespace engine {
class Engine;
}

class GameScene {
 public:
  /// The name the boot scene loads.
  static constexpr const char* kName = "GameScene";
  /// The template the scene is built from.
  static constexpr const char* kTemplate = "GameScene";
  /// The UI layout of the scene's screens (HUD, win screens) and their controller.
  static constexpr const char* kScreensLayout = "GameScreens";
  /// The shop screen's layout.
  static constexpr const char* kShopLayout = "Shop";
  /// The UI layout of the scene's popups and their manager.
  static constexpr const char* kPopupsLayout = "Popups";
  /// Registers the scene's builder with the scene manager. Safe to call more than once.
  static void Register();
};
