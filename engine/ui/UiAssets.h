#pragma once
// The UI's shared resources for one engine: fonts by file and textures by file, so every text naming a
// face and every sprite cut from an atlas share one copy while the engine runs, and a fresh engine starts
// from empty caches. Files come from the one assets folder (engine::Assets): ui/sprites/<name>.png and
// fonts/<file>. Also the field encodings that UI components share in their descriptions.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/core/Engine.h"
#include "engine/math/Types.h"

namespace engine {

class Font;
class Sprite;
class Texture;

class UiAssets : public EngineService {
 public:
  /// The file of the sprite `name`: <assets>/ui/sprites/<name>.png.
  static std::filesystem::path SpriteFile(const std::string& name);
  /// The sprite `name` (whole image); null, with a logged line, when it cannot be loaded.
  static std::shared_ptr<Sprite> SpriteByName(const std::string& name);
  /// The font file `name` (absolute, or relative to <assets>/fonts/), one per file for the engine; null
  /// when it cannot be loaded (texts then use the default face).
  static std::shared_ptr<Font> FontByName(const std::string& name);
  /// The texture of a PNG file, shared while anyone uses it; null, with a logged line, when unreadable.
  static std::shared_ptr<Texture> TextureFile(const std::filesystem::path& file);

  /// Reads a sprite name ("coin") into `out`; false, reported, when it is not a text. A name whose file
  /// cannot be loaded leaves null (the loader logs it).
  static bool ReadSprite(std::shared_ptr<Sprite>& out, const nlohmann::json& j, const LoadContext& ctx);
  /// The sprite's name as ReadSprite reads it back (null for none).
  static nlohmann::json WriteSprite(const std::shared_ptr<Sprite>& sprite);
  /// Reads a number (both axes) or [x, y]; false, reported, otherwise.
  static bool ReadUniformPair(Vec2& out, const nlohmann::json& j, const LoadContext& ctx);

 private:
  static UiAssets* Current();

  std::map<std::string, std::shared_ptr<Font>> fonts_;
  std::map<std::string, std::weak_ptr<Texture>> textures_;
};

}  // namespace engine
