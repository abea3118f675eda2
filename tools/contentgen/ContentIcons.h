#pragma once
// The shop's icons, rendered offscreen from the models: each outfit on a standing cheerleader, each hat on
// her head, written as PNGs under <assets>/ui/sprites/content/.

#include <filesystem>

namespace contentgen {

class ContentIcons {
 public:
  /// Icon side in pixels.
  static constexpr int kSize = 256;
  /// Renders every item of the loaded catalogue; false when no window could be opened or a shot failed.
  static bool RenderAll(const std::filesystem::path& assets);
};

}  // namespace contentgen
