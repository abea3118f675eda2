#pragma once
// The shared templates and effects of a level, by template name.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "scoring/ActionRewardConfig.h"

namespace engine {
class Mesh;
}
#include "scoring/MedalType.h"

class PrefabResources : public engine::DataAsset<PrefabResources> {
 public:
  static constexpr const char* kAssetName = "PrefabResources";

  /// A template tagged with an enum value; a lookup takes the first entry with the wanted tag.
  template <class E>
  struct Tagged {
    E tag{};
    std::string prefab;
    static void Describe(engine::FieldList<Tagged>& f) { f.Add("tag", &Tagged::tag).Add("prefab", &Tagged::prefab); }
  };
  using MedalModel = Tagged<MedalType>;
  using JumpFX = Tagged<ActionRewardConfig::JumpActionResult>;

  std::string levelRootPrefab;
  std::string stackLocatorPrefab;
  std::string jumpRingPrefab;
  std::string cheerleaderPrefab;
  std::vector<MedalModel> medalPrefabs;
  /// Effects of a graded jump, by grade.
  std::vector<JumpFX> jumpFXs;
  std::string caveCrystalFX;
  std::string coinFX;
  std::string coinChestFX;
  std::string stackFX;
  std::string winFX;
  std::string cosmeticFX;
  /// The shards of a shattering crystal (mesh recipes), handed to its effect in a random order.
  std::vector<std::shared_ptr<engine::Mesh>> caveCrystalFXMeshes;

  /// The template tagged `tag` in `list`, or "" when none is.
  template <class E>
  static std::string Find(const std::vector<Tagged<E>>& list, E tag) {
    for (const auto& entry : list) {
      if (entry.tag == tag) return entry.prefab;
    }
    return {};
  }

  static void Describe(engine::FieldList<PrefabResources>& f);
};
