#pragma once
// Animation clips by name from assets/clips/<name>.json, loaded on first use and cached for the running
// engine (like data assets). Clips are shared: an Animator keeps its clips alive even when the
// library drops them, so Unload never leaves a playing state with a dangling clip.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/LoadReport.h"

namespace engine {

class ClipLibrary {
 public:
  /// The file of the clip `name`: assets/clips/<name>.json.
  static std::filesystem::path PathOf(std::string_view name);
  /// The clip `name`, loaded and cached; null when its file is missing (logged once, remembered until Unload).
  static std::shared_ptr<const AnimationClip> Get(std::string_view name);
  /// Loads a fresh copy of the clip `name` from disk, bypassing the cache; null when the file is missing.
  /// Bad syntax gives an empty clip of length 1 (reported); bad values are reported and repaired.
  static std::shared_ptr<AnimationClip> Load(std::string_view name, LoadReport& report);
  /// Loads a clip from any file, named `name`; null when the file is missing.
  static std::shared_ptr<AnimationClip> LoadFile(const std::filesystem::path& file, std::string name,
                                                 LoadReport& report);
  /// Puts a clip in the cache under `name` (tests and tools supply clips without a file).
  static std::shared_ptr<const AnimationClip> Install(std::string name, AnimationClip clip);
  /// Drops the cached clip `name`; the next Get reads the file again.
  static void Unload(std::string_view name);
  /// Drops every cached clip.
  static void UnloadAll();
  /// Names of the clip files under assets/clips/, sorted.
  static std::vector<std::string> Names();
  /// Loads every clip file fresh and reports its problems; true when none has errors.
  static bool ValidateAll(LoadReport& report);

 private:
  static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Cache();
};

}  // namespace engine
