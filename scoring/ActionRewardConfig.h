#pragma once
// The grading tables of what a cheerleader does in the air: a grade for a jump's tap value, a grade for the
// flips of one airborne phase, and the cheering words the HUD flashes on every completed flip. Only tables
// and lookups live here; the level root and the HUD decide when to ask. Medals are graded by the level quest.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/Types.h"
#include "toolkit/RangeInteger.h"

class Level;

class ActionRewardConfig : public engine::DataAsset<ActionRewardConfig> {
 public:
  static constexpr const char* kAssetName = "ActionRewardConfig";

  /// Quality of a jump, worst to best.
  enum class JumpActionResult { Bad = 0, OK = 1, Good = 2, Perfect = 3 };
  /// Grade of one airborne phase's flip count, worst to best.
  enum class FlipActionResult {
    Bad = 0,
    OK = 1,
    Good = 2,
    Nice = 3,
    Great = 4,
    Awesome = 5,
    Amazing = 6,
    Incredible = 7
  };

  /// A jump grade and the least tap value that reaches it.
  struct JumpActionEntry {
    JumpActionResult result = JumpActionResult::Bad;
    /// Minimum tap value for this grade.
    float require = 0;
    /// Designer value carried with the grade; nothing reads it.
    float reward = 0;
    static void Describe(engine::FieldList<JumpActionEntry>& f);
  };

  /// A flip grade and the least flip count that reaches it.
  struct FlipActionEntry {
    FlipActionResult result = FlipActionResult::Bad;
    /// Minimum flip count for this grade.
    int32_t require = 0;
    static void Describe(engine::FieldList<FlipActionEntry>& f);
  };

  /// The cheering words and colour the HUD may flash for a flip count inside `range`.
  struct FlipInstantEntry {
    /// Flip counts this entry covers, both ends included (the ends may be typed in either order).
    QuorvinExtra::RangeInteger range;
    /// Words the HUD draws from.
    std::vector<std::string> expressions;
    /// Colour of the notice.
    engine::Color color = engine::Color::White();
    static void Describe(engine::FieldList<FlipInstantEntry>& f);
  };

  /// Jump grades, in any order.
  std::vector<JumpActionEntry> jumpActions;
  /// Flip grades, in any order.
  std::vector<FlipActionEntry> flipActions;
  /// Expressions shown per completed flip.
  std::vector<FlipInstantEntry> flipInstants;

  /// The best jump grade whose require is at most `tapValue` (of equal requires, the later in the list);
  /// none below every require, with an empty table or a NaN tap value.
  std::optional<JumpActionEntry> GetJumpEntry(float tapValue) const;
  /// The best flip grade whose require is at most `flips` (of equal requires, the later in the list); none
  /// below every require. `level` is accepted for the callers' sake and does not change the result.
  std::optional<FlipActionEntry> GetFlipEntry(int flips, const Level& level) const;
  /// The entries to flash for `flips`: those whose range contains it; else those whose range starts at or
  /// below it; else the one with the largest range start. Empty only when flipInstants is empty.
  std::vector<FlipInstantEntry> GetFlipInstantEntries(int flips) const;

  static void Describe(engine::FieldList<ActionRewardConfig>& f);
};

BW_ENUM_NAMES(ActionRewardConfig::JumpActionResult, {ActionRewardConfig::JumpActionResult::Bad, "Bad"},
              {ActionRewardConfig::JumpActionResult::OK, "OK"}, {ActionRewardConfig::JumpActionResult::Good, "Good"},
              {ActionRewardConfig::JumpActionResult::Perfect, "Perfect"});

BW_ENUM_NAMES(ActionRewardConfig::FlipActionResult, {ActionRewardConfig::FlipActionResult::Bad, "Bad"},
              {ActionRewardConfig::FlipActionResult::OK, "OK"}, {ActionRewardConfig::FlipActionResult::Good, "Good"},
              {ActionRewardConfig::FlipActionResult::Nice, "Nice"},
              {ActionRewardConfig::FlipActionResult::Great, "Great"},
              {ActionRewardConfig::FlipActionResult::Awesome, "Awesome"},
              {ActionRewardConfig::FlipActionResult::Amazing, "Amazing"},
              {ActionRewardConfig::FlipActionResult::Incredible, "Incredible"});
