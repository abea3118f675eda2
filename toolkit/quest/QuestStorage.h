#pragma once
// Keeps the quest system's two lists, active and coming quests, in the preference store:
// P + "count" (integer) and P + i (text "bid:<id>;pid:<step>;acq:<progress>") for P = "_klovquest_active_"
// or "_klovquest_coming_".

#include <string>
#include <vector>

#include "toolkit/quest/Quest.h"

namespace QuorvinExtra {

class QuestResources;

class QuestStorage {
 public:
  static constexpr const char* kActivePrefix = "_klovquest_active_";
  static constexpr const char* kComingPrefix = "_klovquest_coming_";

  std::vector<Quest> active;
  std::vector<Quest> coming;

  /// Writes both lists.
  void Save() const;
  /// Reads both lists, connecting each quest to its blueprint in `resources` (a missing one is reported
  /// with "Can't find blueprint with id <id>" and the quest keeps no blueprint).
  void Load(const QuestResources* resources);

  /// The stored text of one quest.
  static std::string Encode(const Quest& quest);
  /// A quest from its stored text; a missing or unparsable step or progress reads as 0.
  static Quest Decode(const std::string& text);

 private:
  static void SaveList(const std::vector<Quest>& list, const std::string& prefix);
  static std::vector<Quest> LoadList(const std::string& prefix, const QuestResources* resources);
};

}  // namespace QuorvinExtra
