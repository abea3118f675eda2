#pragma once
// A kind of quest: its texts (templates with <req> and <rew> markers), its parameter steps and the events
// that move it.

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "toolkit/quest/QuestTracking.h"

namespace QuorvinExtra {

/// One step of a blueprint: what it asks and what it pays.
struct QuestParams {
  float requirement = 0;
  float reward = 0;
  static void Describe(engine::FieldList<QuestParams>& f) {
    f.Add("requirement", &QuestParams::requirement).Add("reward", &QuestParams::reward);
  }
};

/// An event a blueprint listens to and how it moves the quest.
struct QuestEventConfig {
  QuestTracking::TrackEvent evt = QuestTracking::TrackEvent::PeelCM;
  QuestTracking::TrackType trackType = QuestTracking::TrackType::Increment;
  static void Describe(engine::FieldList<QuestEventConfig>& f) {
    f.Add("evt", &QuestEventConfig::evt).Add("trackType", &QuestEventConfig::trackType);
  }
};

struct QuestBlueprint {
  std::string id;
  /// Text templates; "<req>" and "<rew>" become the step's requirement and reward.
  std::string title;
  std::string description;
  std::vector<QuestParams> paramList;
  std::vector<QuestEventConfig> events;
  static void Describe(engine::FieldList<QuestBlueprint>& f) {
    f.Add("id", &QuestBlueprint::id)
        .Add("title", &QuestBlueprint::title)
        .Add("description", &QuestBlueprint::description)
        .Add("paramList", &QuestBlueprint::paramList)
        .Add("events", &QuestBlueprint::events);
  }
};

}  // namespace QuorvinExtra
