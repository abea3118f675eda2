/*
 * Keeps one process-wide list of named data assets, each entry holding a type and the callbacks
 * that load and write that asset. Add fills the list and keeps the first entry under a name, and
 * lookups by name go through Find. Validation runs an entry's own loader and judges it by whether
 * the report's error count moved, so one report can collect the problems of several assets.
 */
#include "engine/assets/DataAssetRegistry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/assets/NameSuggestion.h"
#include "engine/core/Log.h"

namespace engine {

// Built on the first call, so a registration made during static initialisation of another source
// file still finds a constructed list.
std::vector<DataAssetRegistry::Entry>& DataAssetRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// The pointer leads into the vector: a later Add or Unregister can invalidate it, so use it before
// the list changes.
const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::string_view name) {
  for (const Entry& e : Entries()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

void DataAssetRegistry::Add(Entry entry) {
  if (const Entry* existing = Find(entry.name)) {
    if (existing->type != entry.type) {
      Log::Error("DataAssetRegistry: \"" + entry.name + "\" is already registered for another type; kept the first");
    }
    // A repeat with the same type is dropped silently, and its callbacks with it.
    return;
  }
  Entries().push_back(std::move(entry));
}

bool DataAssetRegistry::Validate(std::string_view name, LoadReport& report) {
  const Entry* e = Find(name);
  if (!e) {
    report.Error(Assets::DataPath(name).string(), "",
                 "no data asset type is registered as \"" + std::string(name) + "\"");
    return false;
  }
  // The report may arrive with errors from earlier assets, so only the difference counts: 2 before
  // and 2 after passes, 2 before and 3 after fails even if the loader returned an object.
  int before = report.errorCount();
  bool found = e->validate(e->name, report);
  return found && report.errorCount() == before;
}

bool DataAssetRegistry::ValidateAll(LoadReport& report) {
  int before = report.errorCount();
  // The result is ignored so that one bad asset doesn't stop the rest; the error count taken above
  // decides the outcome.
  for (const std::string& name : Names()) Validate(name, report);
  // A file nobody loads is usually a renamed asset whose old copy the game no longer reads.
  std::error_code ec;
  std::filesystem::path folder = Assets::Path("data");
  std::vector<std::string> names = Names();
  // With the error_code overloads a missing folder ends the loop instead of throwing, and adds
  // nothing to the report.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    std::string stem = it->path().stem().string();
    if (!Contains(stem)) {
      report.Warning(it->path().string(), "",
                     "no data asset type is registered as \"" + stem + "\"; the game never reads this file" +
                         NameSuggestion::Hint(stem, names));
    }
  }
  return report.errorCount() == before;
}

std::vector<std::string> DataAssetRegistry::Names() {
  std::vector<std::string> names;
  for (const Entry& e : Entries()) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

bool DataAssetRegistry::Contains(std::string_view name) { return Find(name) != nullptr; }

// Relies on Add appending: reordering the entries would change which name a type with several
// gets.
std::string DataAssetRegistry::NameOf(std::type_index type) {
  for (const Entry& e : Entries()) {
    if (e.type == type) return e.name;
  }
  return "";
}

std::optional<std::type_index> DataAssetRegistry::TypeOf(std::string_view name) {
  const Entry* e = Find(name);
  if (!e) return std::nullopt;
  return e->type;
}

std::optional<nlohmann::json> DataAssetRegistry::Dump(std::string_view name) {
  const Entry* e = Find(name);
  if (!e) return std::nullopt;
  return e->dump(e->name);
}

void DataAssetRegistry::Unregister(std::string_view name) {
  auto& entries = Entries();
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; }),
                entries.end());
}

}  // namespace engine
