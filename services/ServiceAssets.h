#pragma once
// Registers the data assets of the platform services, so the asset checker loads them.

namespace QuorvinExtra {

class ServiceAssets {
 public:
  /// Registers "PublishingConfig". Safe to call more than once.
  static void Register();
};

}  // namespace QuorvinExtra
