#pragma once
// Every data asset the game has, by name, so a tool can load them all and list what is wrong with them
// (the check-assets command), and so a type knows the name its Instance() loads.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/assets/LoadReport.h"

namespace engine {

class DataAssetRegistry {
 public:
  /// Registers the asset `name` (assets/data/<name>.json) as a T. The first name registered for a type
  /// is the one T::Instance() loads (unless T declares its own kAssetName).
  template <class T>
  static void Register(std::string name) {
    Entry entry;
    entry.name = std::move(name);
    entry.type = std::type_index(typeid(T));
    entry.validate = [](const std::string& n, LoadReport& report) { return T::Load(n, report) != nullptr; };
    entry.dump = [](const std::string& n) -> std::optional<nlohmann::json> {
      const T* asset = T::Get(n);
      if (!asset) return std::nullopt;
      return FieldList<T>::Of().Write(*asset);
    };
    Add(std::move(entry));
  }

  /// Loads a fresh copy of one asset from disk (the cache is untouched) and reports its problems.
  /// False when the asset is not registered or has errors.
  static bool Validate(std::string_view name, LoadReport& report);
  /// Validates every registered asset and warns about files under assets/data/ that no type claims.
  /// True when no errors were found.
  static bool ValidateAll(LoadReport& report);
  /// The registered names, sorted.
  static std::vector<std::string> Names();
  /// True when `name` is registered.
  static bool Contains(std::string_view name);
  /// The first name registered for a type, or "".
  static std::string NameOf(std::type_index type);
  /// The type `name` is registered as, or none.
  static std::optional<std::type_index> TypeOf(std::string_view name);
  /// The cached asset written back as JSON (every field, defaults included), or empty when it cannot load.
  static std::optional<nlohmann::json> Dump(std::string_view name);
  /// Forgets a registration (for tests).
  static void Unregister(std::string_view name);

 private:
  struct Entry {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<bool(const std::string&, LoadReport&)> validate;
    std::function<std::optional<nlohmann::json>(const std::string&)> dump;
  };
  static void Add(Entry entry);
  static std::vector<Entry>& Entries();
  static const Entry* Find(std::string_view name);
};

}  // namespace engine
