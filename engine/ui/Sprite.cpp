/*
 * Makes sprites as normalised regions of a shared texture. Both Load overloads get the texture
 * from UiAssets::TextureFile and hand it to FromTexture, which clamps the region and derives the
 * texture coordinates.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/ui/UiAssets.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file) {
  auto texture = UiAssets::TextureFile(file);
  if (!texture) return nullptr;
  return FromTexture(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, const UiRect& region) {
  auto texture = UiAssets::TextureFile(file);
  if (!texture) return nullptr;
  return FromTexture(texture, region);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, const UiRect& region) {
  if (!texture || texture->width() == 0 || texture->height() == 0) return nullptr;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  Vec2 lo = glm::clamp(region.min(), Vec2(0), Vec2(w, h));
  // Clamping against lo keeps the corners in order. In an image 100 wide, a region from 80 to 120
  // becomes 80 to 100, or u 0.8 to 1.
  Vec2 hi = glm::clamp(region.max(), lo, Vec2(w, h));
  if (hi.x <= lo.x || hi.y <= lo.y) {
    Log::Warning("UI sprite: region of '" + texture->name + "' lies outside the image; the whole image is used");
    lo = Vec2(0);
    hi = Vec2(w, h);
  }
  auto sprite = std::make_shared<Sprite>();
  // The name must be copied before the next line moves the pointer away.
  sprite->name_ = texture->name;
  sprite->texture_ = std::move(texture);
  sprite->uvMin_ = lo / Vec2(w, h);
  sprite->uvMax_ = hi / Vec2(w, h);
  sprite->pixelSize_ = hi - lo;
  return sprite;
}

}  // namespace engine
