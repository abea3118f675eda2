/*
 * Finds animation clips by name, reads them from JSON files under the assets folder and shares
 * them through a cache. Get looks in the cache first and on a miss goes through Load and LoadFile,
 * the path on which a file becomes a clip. Load and ValidateAll read the disk and leave the cache
 * alone, while Install fills the cache without a file. A clip's name is the name it was asked for,
 * whatever its JSON says.
 */
#include "engine/anim/ClipLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/assets/AssetCache.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"

namespace engine {

std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& ClipLibrary::Cache() {
  return AssetCache<std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>>::Current().items;
}

std::filesystem::path ClipLibrary::PathOf(std::string_view name) {
  return Assets::Root() / "clips" / (std::string(name) + ".json");
}

std::shared_ptr<const AnimationClip> ClipLibrary::Get(std::string_view name) {
  auto& cache = Cache();
  // The map's transparent std::less<> lets a string_view be looked up without building a string
  // first.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  LoadReport report;
  std::shared_ptr<const AnimationClip> clip = Load(name, report);
  // A missing clip is cached as null so a state that names it logs once, not every time it is entered.
  cache.emplace(std::string(name), clip);
  return clip;
}

std::shared_ptr<AnimationClip> ClipLibrary::Load(std::string_view name, LoadReport& report) {
  return LoadFile(PathOf(name), std::string(name), report);
}

std::shared_ptr<AnimationClip> ClipLibrary::LoadFile(const std::filesystem::path& file, std::string name,
                                                     LoadReport& report) {
  JsonFile::Result doc = JsonFile::Load(file, report);
  if (!doc.found) return nullptr;
  LoadContext ctx(report, file.string());
  // The file exists but did not parse. An empty clip, unlike null, keeps this case apart from a
  // missing file, and Get caches it in the same way.
  if (!doc.json) {
    auto empty = std::make_shared<AnimationClip>();
    empty->name = std::move(name);
    return empty;
  }
  auto clip = std::make_shared<AnimationClip>(AnimationClip::FromJson(*doc.json, ctx, name));
  // The file name is the clip's identity; a "name" inside the file that disagrees is a copy-paste slip.
  if (clip->name != name) {
    ctx.Child("name").Warning("the clip is called \"" + clip->name + "\" inside but loads as \"" + name +
                              "\" (its file name)");
    clip->name = std::move(name);
  }
  return clip;
}

std::shared_ptr<const AnimationClip> ClipLibrary::Install(std::string name, AnimationClip clip) {
  clip.name = name;
  auto shared = std::make_shared<const AnimationClip>(std::move(clip));
  // Replaces a clip already cached under this name; holders of the old pointer keep the old clip.
  Cache()[std::move(name)] = shared;
  return shared;
}

void ClipLibrary::Unload(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) cache.erase(it);
}

void ClipLibrary::UnloadAll() { Cache().clear(); }

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::path dir = Assets::Root() / "clips";
  if (!std::filesystem::is_directory(dir, ec)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ClipLibrary::ValidateAll(LoadReport& report) {
  // The report may already hold errors from earlier work, so only a rise in the count means
  // failure: 3 before and 3 after is a pass.
  const int before = report.errorCount();
  for (const std::string& name : Names()) Load(name, report);
  return report.errorCount() == before;
}

}  // namespace engine
