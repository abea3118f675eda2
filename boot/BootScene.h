#pragma once
// The boot scene: one object holding Bootstrap. The application registers it, then starts the run with it.

class BootScene {
 public:
  /// The scene's name.
  static constexpr const char* kName = "BootScene";
  /// Name of the object that holds Bootstrap.
  static constexpr const char* kBootstrapObjectName = "Bootstrap";

  /// Registers the scene with the scene manager and the start-up data assets ("PreloadObjects",
  /// "ScriptingDefineResource", "PublishingConfig") with the asset registry. Safe to call more than once.
  static void Register();
  /// Starts the run: the before-scene-load hooks, loading the boot scene now (Bootstrap wakes and starts the
  /// services), then the after-scene-load hooks and the preloaded templates. Call once per engine.
  static void StartRun();
};
