#pragma once
// A stripe marking a point of the track. The level map's refresh moves the start and flip-start lines to
// where the run begins and ends; the others stay where the designer put them.

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldList.h"
#include "game/LevelObject.h"

class IndicatorLine : public LevelObject {
 public:
  /// Which point of the track the line marks.
  enum class Indicating { Start = 0, JumpStart = 1, JumpInter = 2, FlipStart = 3 };

  /// The marked point.
  Indicating indicating = Indicating::Start;

  static void Describe(engine::FieldList<IndicatorLine>& f);
};

BW_ENUM_NAMES(IndicatorLine::Indicating, {IndicatorLine::Indicating::Start, "Start"},
              {IndicatorLine::Indicating::JumpStart, "JumpStart"}, {IndicatorLine::Indicating::JumpInter, "JumpInter"},
              {IndicatorLine::Indicating::FlipStart, "FlipStart"});

// Defined after the value names: the field codec needs them to read "FlipStart" from a template.
inline void IndicatorLine::Describe(engine::FieldList<IndicatorLine>& f) {
  f.Add("indicating", &IndicatorLine::indicating);
}
