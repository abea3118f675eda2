/*
 * Holds the quest system's settings and its blueprint list as one data asset, with Describe
 * registering the fields under their own names. QuestStorage calls FindBlueprint while loading, to
 * turn the id stored with a quest back into a blueprint.
 */
#pragma once
// Settings and blueprints of the toolkit's quest system (the game does not start it).

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "toolkit/quest/QuestBlueprint.h"

namespace QuorvinExtra {

class QuestResources : public engine::DataAsset<QuestResources> {
 public:
  static constexpr const char* kAssetName = "QuestResources";

  int activeQuestCount = 3;
  int comingQuestCount = 3;
  bool autoClaimQuests = false;
  bool autoSaveQuests = true;
  bool allowSameBlueprint = true;
  bool allowSameQuest = false;
  std::vector<QuestBlueprint> blueprints;

  /// The blueprint with this id, or null.
  const QuestBlueprint* FindBlueprint(const std::string& id) const {
    for (const QuestBlueprint& b : blueprints) {
      // The first match wins when ids repeat. The pointer aims into blueprints and Quest keeps it,
      // so changing that vector after a load can leave loaded quests with dangling pointers.
      if (b.id == id) return &b;
    }
    return nullptr;
  }

  static void Describe(engine::FieldList<QuestResources>& f) {
    f.Add("activeQuestCount", &QuestResources::activeQuestCount)
        .Add("comingQuestCount", &QuestResources::comingQuestCount)
        .Add("autoClaimQuests", &QuestResources::autoClaimQuests)
        .Add("autoSaveQuests", &QuestResources::autoSaveQuests)
        .Add("allowSameBlueprint", &QuestResources::allowSameBlueprint)
        .Add("allowSameQuest", &QuestResources::allowSameQuest)
        .Add("blueprints", &QuestResources::blueprints);
  }
};

}  // namespace QuorvinExtra
