#pragma once
// Registers what data files of the platform services name: their data assets (so the asset checker loads
// them), their components (for templates) and their UI layout blocks.

namespace QuorvinExtra {

class ServiceAssets {
 public:
  /// Registers "PublishingConfig" and "SoundResources", the SoundController and GameSettingButton
  /// components, and the "gameSettingButton" layout block. Safe to call more than once.
  static void Register();
};

}  // namespace QuorvinExtra
