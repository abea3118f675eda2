#pragma once
// Plays one attempt of one cheerleader in the real game, headless and in-process: a fresh engine boots
// the game with the progress set so that the level starts at once (with the stacked cheerleaders of a
// checkpoint), then the player's input is driven frame by frame from a hold schedule: the tap that
// starts her run, the holds of each flight (timed from the launch moments the rig reports) and the taps
// that let go of swing bars. The attempt ends as soon as her outcome is known.

#include <cstdint>
#include <string>
#include <vector>

#include "game/LevelType.h"
#include "scoring/MedalType.h"
#include "tools/levelbot/HoldSchedule.h"

class AttemptPlayer {
 public:
  /// What to play.
  struct Setup {
    LevelType type = LevelType::Normal;
    /// 0-based index in the catalogue's list of that type.
    int index = 0;
    /// Normal levels: medals of the cheerleaders already stacked (the game rebuilds them at the start).
    std::vector<MedalType> checkpoint;
    /// Schedules played first, each expected to stack her cheerleader (bonus levels keep no checkpoint).
    std::vector<HoldSchedule> before;
    /// The schedule of the cheerleader under test.
    HoldSchedule schedule;
    /// After her stacked landing, press continue and expect the level to be won.
    bool finishLevel = false;
    /// Seed of the engine's random source.
    uint32_t seed = 1;
  };

  /// What became of the cheerleader under test.
  struct Result {
    /// "stacked", "fallen", "crashed" or "unfinished" (no outcome in time, or the attempt could not run).
    std::string outcome = "unfinished";
    MedalType medal = MedalType::None;
    /// Whole flips of her landing.
    int flips = 0;
    /// Flights she came through (all of them when stacked).
    int flightsDone = 0;
    /// The level was won after her landing (only with finishLevel).
    bool won = false;
    /// Why the attempt did not play as set up (empty when it did).
    std::string problem;
    /// When each of her flights started, game seconds after the tap that started her run.
    std::vector<double> flightStarts;
    /// Game time the attempt ran (seconds).
    double gameSeconds = 0;
    /// The level's devices in track order: "Trampoline", "SwingBar" (empty when no level was set up).
    std::vector<std::string> track;
    /// Her last judged contact when she fell or crashed: "Head on Trampoline2", "LeftFoot on Cheerleader",
    /// "Spine on Ground" (empty otherwise).
    std::string lastContact;

    bool stacked() const { return outcome == "stacked"; }
  };

  /// Game seconds the game gets to boot and offer the first cheerleader, and each round to end.
  static constexpr double kBootSeconds = 10;
  static constexpr double kRoundSeconds = 40;
  /// Game seconds between a stacked landing and the continue press.
  static constexpr double kContinueDelay = 0.5;

  /// Plays the attempt in a fresh engine on the in-memory preference store: any open store is closed first,
  /// so the player's stored progress is never touched. No other engine may be alive meanwhile. The caller
  /// keeps the console quiet if it wants to.
  static Result Play(const Setup& setup);
};
