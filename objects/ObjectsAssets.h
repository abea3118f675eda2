#pragma once
// Registers the level-object components (devices, markers, collectibles, props, effects) with the
// template loader.

class ObjectsAssets {
 public:
  /// Registers the devices and markers ("Trampoline", "SwingBar", "Ground", "FakeGround", "IndicatorLine",
  /// "JumpBar", "HitCushion", "Hoop"), the collectibles ("Coin", "CoinChest", "CaveCrystal", "Hat"), the
  /// jump ring, the props ("SimpleDecoration", "ToonWaterScripts") and the effect helpers
  /// ("ParticleMeshes", "FxLifetime"); calling it again is harmless.
  static void Register();
};
