#pragma once
// Registers the level-object components (trampoline, ground markers, indicator lines, props) with the
// template loader.

class ObjectsAssets {
 public:
  /// Registers "Trampoline", "Ground", "FakeGround", "IndicatorLine", "JumpBar", "HitCushion" and "Hoop";
  /// calling it again is harmless.
  static void Register();
};
