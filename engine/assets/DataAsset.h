#pragma once
// Base of designer settings that live in assets/data/<Name>.json: a plain struct of fields with C++
// defaults (settings, then create). The asset loads by name on first use and stays cached for the
// running engine (a fresh Engine reads the files again; what was installed while no engine ran holds for
// every engine):
//
//   struct CoinConfig : engine::DataAsset<CoinConfig> {
//     int value = 1;
//     static void Describe(engine::FieldList<CoinConfig>& f) { f.Add("value", &CoinConfig::value); }
//   };
//   DataAssetRegistry::Register<CoinConfig>("CoinConfig");   // once, at boot
//   if (const CoinConfig* coins = CoinConfig::Instance()) ...
//
// A missing file gives null (and a logged error): code that can live without the asset checks for it.
// A damaged file gives the defaults plus every value that did load. Pointers stay valid until Unload or
// until the engine ends.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/AssetCache.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"

namespace engine {

template <class T>
class DataAsset {
 public:
  /// The asset of T's own name, loaded on first use; null when its file is missing.
  static const T* Instance() {
    std::string name = AssetName();
    if (name.empty()) {
      Log::Error("DataAsset: " + TypeName::Of<T>() +
                 " has no asset name; register it with DataAssetRegistry::Register<T>(name) or declare kAssetName");
      return nullptr;
    }
    return Get(name);
  }

  /// The asset `name` (assets/data/<name>.json) loaded as a T, cached; null when its file is missing.
  /// A missing file is reported once and remembered until Unload.
  static const T* Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    // What a tool installed before running engines holds for all of them, unless one installs its own.
    auto& process = ProcessCache();
    if (&process != &cache) {
      if (auto it = process.find(name); it != process.end()) return it->second.get();
    }
    LoadReport report;
    std::unique_ptr<T> asset = Load(name, report);
    const T* raw = asset.get();
    cache.emplace(std::string(name), std::move(asset));
    return raw;
  }

  /// Loads a fresh copy of the asset `name` from disk, bypassing the cache; null when the file is missing.
  static std::unique_ptr<T> Load(std::string_view name, LoadReport& report) {
    return LoadFile(Assets::DataPath(name), std::string(name), report);
  }

  /// Loads a T from any file; null when the file is missing.
  static std::unique_ptr<T> LoadFile(const std::filesystem::path& file, std::string name, LoadReport& report) {
    static_assert(DescribedType<T>, "a data asset describes its fields with static void Describe(FieldList<T>&)");
    JsonFile::Result doc = JsonFile::Load(file, report);
    if (!doc.found) return nullptr;
    auto asset = std::make_unique<T>();
    static_cast<DataAsset&>(*asset).assetName_ = std::move(name);
    if (doc.json) FieldList<T>::Of().Read(*asset, *doc.json, LoadContext(report, file.string()));
    return asset;
  }

  /// Puts an asset in the cache under `name` (tests and tools supply settings without a file).
  static const T* Install(std::string name, std::unique_ptr<T> asset) {
    static_cast<DataAsset&>(*asset).assetName_ = name;
    const T* raw = asset.get();
    Cache()[std::move(name)] = std::move(asset);
    return raw;
  }

  /// Drops the cached asset `name` (the engine's, or the process's when no engine runs); the next Get reads
  /// the file again. Pointers to it become invalid.
  static void Unload(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) cache.erase(it);
  }
  /// Drops every cached asset of this type.
  static void UnloadAll() { Cache().clear(); }
  /// True when `name` is cached (loaded, or known to be missing) for the current engine or the process.
  static bool IsCached(std::string_view name) {
    return Cache().find(name) != Cache().end() || ProcessCache().find(name) != ProcessCache().end();
  }

  /// The name Instance() loads: T::kAssetName if declared, else the first name T was registered under.
  static std::string AssetName() {
    if constexpr (requires { T::kAssetName; }) {
      return std::string(T::kAssetName);
    } else {
      return DataAssetRegistry::NameOf(std::type_index(typeid(T)));
    }
  }

  /// The name this asset was loaded as.
  const std::string& assetName() const { return assetName_; }

 protected:
  DataAsset() = default;

 private:
  using Items = std::map<std::string, std::unique_ptr<T>, std::less<>>;
  static Items& Cache() { return AssetCache<Items>::Current().items; }
  static Items& ProcessCache() { return AssetCache<Items>::Process().items; }

  std::string assetName_;
};

}  // namespace engine
