#pragma once
// Records what happens in the levels of a run for the headless report: every level played (with its
// result) and every cheerleader's outcome (stacked with medal and flips, fallen, crashed) with the
// contacts her rules judged. Levels are told apart by the "Play level" log line, results by "FINISH"
// and "LOST".

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/LevelRoot.h"

class PlayRecorder {
 public:
  /// One cheerleader's outcome.
  struct CheerRecord {
    int round = 0;
    std::string outcome;
    std::string medal;
    int flips = 0;
    nlohmann::json collisions = nlohmann::json::array();
  };
  /// One level played.
  struct LevelRecord {
    int index = 0;
    std::string type;
    std::string name;
    /// "won", "lost" or "unfinished".
    std::string result = "unfinished";
    std::vector<CheerRecord> cheerleaders;
  };

  /// Starts listening (to the level roots and the log).
  PlayRecorder();
  /// Stops listening.
  ~PlayRecorder();
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  const std::vector<LevelRecord>& levels() const { return levels_; }
  /// The records as the report's "levels" array.
  nlohmann::json ToJson() const;

 private:
  void OnOutcome(LevelRoot& root, Cheerleader& cheer, LevelRoot::CheerOutcome outcome);
  void OnLogLine(const std::string& text);
  LevelRecord& Current(const LevelRoot& root);
  static void Describe(LevelRecord& record, const LevelRoot& root);

  std::vector<LevelRecord> levels_;
  const void* currentRoot_ = nullptr;
  std::vector<const void*> recordedCheers_;
  int outcomeToken_ = 0;
  int logToken_ = 0;
};
