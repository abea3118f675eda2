#pragma once
// The catalogue of stack formations.

#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/DataAsset.h"
#include "scoring/StackConfigItem.h"

class StackResources : public engine::DataAsset<StackResources> {
 public:
  static constexpr const char* kAssetName = "StackResources";

  /// Every formation, by asset name.
  std::vector<engine::AssetRef<StackConfigItem>> stackItems;

  /// The formations' names in list order (formations whose file is missing are left out).
  std::vector<std::string> StackNames() const;
  /// The first formation named `nm` (case-sensitive), else the first formation, else null.
  const StackConfigItem* GetConfigItem(const std::string& nm) const;

  static void Describe(engine::FieldList<StackResources>& f) { f.Add("stackItems", &StackResources::stackItems); }
};
