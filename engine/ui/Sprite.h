#pragma once
// A picture for UI images: a region of a CPU-side texture. Sprites load from PNG files; several sprites
// cut from one atlas file share its texture.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Sprite {
 public:
  /// Loads a whole PNG file; null (with a logged line naming the file and the reason) when it cannot.
  static std::shared_ptr<Sprite> Load(const std::filesystem::path& file);
  /// Loads a region of a PNG atlas (pixels, origin top-left); the region is clamped to the image.
  static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, const UiRect& pixelRegion);
  /// Wraps an existing texture region (pixels, origin top-left).
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, const UiRect& pixelRegion);

  /// The texture drawn from.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Texture coordinates of the region's top-left corner.
  Vec2 uvMin() const { return uvMin_; }
  /// Texture coordinates of the region's bottom-right corner.
  Vec2 uvMax() const { return uvMax_; }
  /// The region's size in pixels.
  Vec2 pixelSize() const { return pixelSize_; }
  /// Name for logs (the file name).
  const std::string& name() const { return name_; }

 private:
  std::shared_ptr<Texture> texture_;
  Vec2 uvMin_{0};
  Vec2 uvMax_{1};
  Vec2 pixelSize_{0};
  std::string name_;
};

}  // namespace engine
