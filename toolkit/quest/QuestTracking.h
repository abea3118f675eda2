/*
 * Defines the enums quest blueprints use to say which event they listen to and how it moves the
 * quest, plus one for the outcome of tracking. QuestEventConfig stores a TrackEvent and a
 * TrackType as data fields, and the tables at the end pair the enumerators of those two with text
 * names.
 */
#pragma once
// Vocabulary of the toolkit's quest system: how an event moves a quest, what tracking gave, and the events.

#include "engine/assets/EnumNames.h"

namespace QuorvinExtra {

struct QuestTracking {
  enum class TrackType { Increment = 0, Override = 1, Reset = 2, OverrideBigger = 3, OverrideSmaller = 4 };
  enum class TrackResult { None = 0, Completed = 1, Failed = 2, Partial = 3 };
  enum class TrackEvent {
    PeelCM = 0,
    PeelBreakNonPerfect = 1,
    LevelComplete = 2,
    LevelPerfect = 3,
    LevelNonPerfect = 4
  };
};

}  // namespace QuorvinExtra

// Each row repeats its enumerator's spelling; a new enumerator needs a row here as well as its
// entry in the enum.
BW_ENUM_NAMES(QuorvinExtra::QuestTracking::TrackType, {QuorvinExtra::QuestTracking::TrackType::Increment, "Increment"},
              {QuorvinExtra::QuestTracking::TrackType::Override, "Override"},
              {QuorvinExtra::QuestTracking::TrackType::Reset, "Reset"},
              {QuorvinExtra::QuestTracking::TrackType::OverrideBigger, "OverrideBigger"},
              {QuorvinExtra::QuestTracking::TrackType::OverrideSmaller, "OverrideSmaller"});
BW_ENUM_NAMES(QuorvinExtra::QuestTracking::TrackEvent, {QuorvinExtra::QuestTracking::TrackEvent::PeelCM, "PeelCM"},
              {QuorvinExtra::QuestTracking::TrackEvent::PeelBreakNonPerfect, "PeelBreakNonPerfect"},
              {QuorvinExtra::QuestTracking::TrackEvent::LevelComplete, "LevelComplete"},
              {QuorvinExtra::QuestTracking::TrackEvent::LevelPerfect, "LevelPerfect"},
              {QuorvinExtra::QuestTracking::TrackEvent::LevelNonPerfect, "LevelNonPerfect"});
