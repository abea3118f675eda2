#pragma once
// Registers what data files of the environment name: the "EnvironmentConfig" data asset (so the asset
// checker loads it) and the EnvironmentController and FXController components (for templates).

class WorldAssets {
 public:
  /// Registers the asset and the two components. Safe to call more than once.
  static void Register();
};
