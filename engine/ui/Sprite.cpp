#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <cstring>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One texture per file for the process, so every sprite cut from an atlas shares it; a texture nobody
// uses any more is freed with its last sprite.
std::map<std::string, std::weak_ptr<Texture>>& TextureCache() {
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  return cache;
}

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) {
  std::string key = file.lexically_normal().string();
  auto& cache = TextureCache();
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(key.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    Log::Warning("UI sprite: cannot load '" + key + "': " + (why ? why : "unknown error") +
                 "; the image is drawn without it");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(w, h);
  std::memcpy(texture->mutablePixels().data(), pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  texture->MarkChanged();
  texture->name = file.filename().string();
  cache[key] = texture;
  return texture;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file) {
  auto texture = LoadTexture(file);
  if (!texture) return nullptr;
  return FromTexture(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, const UiRect& region) {
  auto texture = LoadTexture(file);
  if (!texture) return nullptr;
  return FromTexture(texture, region);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, const UiRect& region) {
  if (!texture || texture->width() == 0 || texture->height() == 0) return nullptr;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  Vec2 lo = glm::clamp(region.min(), Vec2(0), Vec2(w, h));
  Vec2 hi = glm::clamp(region.max(), lo, Vec2(w, h));
  if (hi.x <= lo.x || hi.y <= lo.y) {
    Log::Warning("UI sprite: region of '" + texture->name + "' lies outside the image; the whole image is used");
    lo = Vec2(0);
    hi = Vec2(w, h);
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name_ = texture->name;
  sprite->texture_ = std::move(texture);
  sprite->uvMin_ = lo / Vec2(w, h);
  sprite->uvMax_ = hi / Vec2(w, h);
  sprite->pixelSize_ = hi - lo;
  return sprite;
}

}  // namespace engine
