#pragma once
// Start-of-run hooks: the application calls them once per run, just before and just after the first scene
// loads. They are empty on purpose; this is where a project hangs work that must run exactly once per run.

namespace QuorvinExtra {

class Initialization {
 public:
  /// Runs once per run, before the first scene loads. Does nothing.
  static void OnBeforeSceneLoadRuntimeMethod();
  /// Runs once per run, after the first scene has loaded (its objects are awake). Does nothing.
  static void OnAfterSceneLoadRuntimeMethod();
};

}  // namespace QuorvinExtra
