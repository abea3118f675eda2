#pragma once
// The level-checking bot: searches every level of the catalogue (or the ones asked for) for winning hold
// schedules with the real headless game, and reports each level's type, index, whether it can be won, the
// best medal found per cheerleader and how forgiving the winning schedules are, as JSON and as a table.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/LevelType.h"
#include "tools/levelbot/LevelSearch.h"

class LevelBot {
 public:
  /// A level to check.
  struct Target {
    LevelType type = LevelType::Normal;
    /// 0-based index within the catalogue's list of that type.
    int index = 0;
  };

  /// How the check runs.
  struct Options {
    LevelSearch::Budget budget;
    /// Levels searched at once, each in a process of its own (1: in this process, one after another).
    int jobs = 1;
  };

  /// Every level of the catalogue: the normal levels in order, then the bonus levels.
  static std::vector<Target> CatalogueLevels();
  /// Searches the levels and returns the report: {"levels": [{"type", "index", "name", "winnable",
  /// "medals", "forgiveness", "attempts", "track", ...}, ...]}, in the order given. Keeps the console quiet meanwhile.
  static nlohmann::json Check(const std::vector<Target>& targets, const Options& options);
  /// One level's report entry.
  static nlohmann::json ToJson(const LevelSearch::Finding& finding);
  /// The report as a text table, one line per level, then the reasons of the levels that cannot be won and
  /// a line "... is below the human-timing floor ..." for each level a modelled player wins too rarely.
  static std::string Table(const nlohmann::json& report);
  /// The report as Markdown tables (docs/levels.md): per level its devices, whether it can be won, the
  /// best medal and flips per cheerleader, the forgiveness (mean, then each cheerleader's), the human win
  /// rate (the level's, then each cheerleader's) and attempts; then the modelled players' commonest failures.
  static std::string Markdown(const nlohmann::json& report);
  /// True when a winnable level's entry has a human win rate below LevelSearch::kHumanFloor.
  static bool BelowFloor(const nlohmann::json& level);
  /// True when the report lists levels and every one is winnable.
  static bool AllWinnable(const nlohmann::json& report);
};
