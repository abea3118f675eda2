/*
 * Finds UI files, loads them and caches them per engine, and converts sprite and pair fields from
 * and to JSON. Fonts are held by shared pointers and stay for the life of the service. Textures
 * are held weakly, so one is freed when its last user lets go and is read again on the next
 * request. Both caches are keyed by normalised path, and both are bypassed when there is no
 * current engine.
 */
#include "engine/ui/UiAssets.h"

#include <stb_image.h>

#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace engine {

UiAssets* UiAssets::Current() {
  // Without an engine (a tool measuring a layout) nothing is shared: each load reads its file.
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->Service<UiAssets>() : nullptr;
}

std::filesystem::path UiAssets::SpriteFile(const std::string& name) {
  return Assets::Root() / "ui" / "sprites" / (name + ".png");
}

std::shared_ptr<Sprite> UiAssets::SpriteByName(const std::string& name) {
  if (name.empty()) return nullptr;
  return Sprite::Load(SpriteFile(name));
}

std::shared_ptr<Font> UiAssets::FontByName(const std::string& name) {
  std::filesystem::path file = name;
  if (file.is_relative()) file = Assets::Root() / "fonts" / file;
  // Normalising makes spellings such as "a/../b.ttf" and "b.ttf" share one entry.
  const std::string key = file.lexically_normal().string();
  UiAssets* self = Current();
  if (self) {
    if (auto it = self->fonts_.find(key); it != self->fonts_.end()) return it->second;
  }
  // A face and an atlas each: a missing file is remembered too, so it is reported once.
  std::shared_ptr<Font> font = Font::Load(file);
  if (self) self->fonts_.emplace(key, font);
  return font;
}

std::shared_ptr<Texture> UiAssets::TextureFile(const std::filesystem::path& file) {
  const std::string key = file.lexically_normal().string();
  UiAssets* self = Current();
  if (self) {
    if (auto it = self->textures_.find(key); it != self->textures_.end()) {
      // An expired entry falls through to a fresh load.
      if (auto alive = it->second.lock()) return alive;
    }
  }
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes the buffer 4 bytes per pixel whatever the file holds, which the
  // copy below relies on: 64 by 32 pixels are 8192 bytes.
  unsigned char* pixels = stbi_load(key.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    Log::Warning("UI sprite: cannot load '" + key + "': " + (why ? why : "unknown error") +
                 "; the image is drawn without it");
    // Failures are not cached, unlike for fonts, so a later request tries the file again.
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(w, h);
  std::memcpy(texture->mutablePixels().data(), pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  texture->MarkChanged();
  texture->name = file.filename().string();
  // Assignment rather than emplace, which would keep an expired entry already under this key.
  if (self) self->textures_[key] = texture;
  return texture;
}

// False means the wrong kind of JSON value and leaves out untouched. A valid name whose file fails
// to load still returns true, with out null.
bool UiAssets::ReadSprite(std::shared_ptr<Sprite>& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_string()) {
    ctx.Expected("a sprite name (a file under ui/sprites/, without .png)", j);
    return false;
  }
  out = SpriteByName(j.get<std::string>());
  return true;
}

nlohmann::json UiAssets::WriteSprite(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return nullptr;
  // The sprite's name is its texture's file name, so taking the stem turns "coin.png" back into
  // "coin"; SpriteFile adds the extension again.
  std::filesystem::path name = sprite->name();
  return name.stem().string();
}

// A single number fills both axes, so 2 reads as (2, 2). On failure out keeps its value.
bool UiAssets::ReadUniformPair(Vec2& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (j.is_number()) {
    out = Vec2(j.get<float>());
    return true;
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = Vec2(j[0].get<float>(), j[1].get<float>());
    return true;
  }
  ctx.Expected("a number or [x, y]", j);
  return false;
}

}  // namespace engine
