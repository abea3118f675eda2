#pragma once
// Searches one level for hold schedules that win it, one cheerleader at a time: a seeded random search
// that keeps the flights of its furthest attempt and varies the flight that failed, then, once she is
// stacked, tries nearby schedules for a better medal, and finally measures how forgiving the chosen
// schedule is (the share of its nudged neighbours that still stack her). Normal levels test each
// cheerleader from the stack checkpoint of the ones before her; bonus levels keep no checkpoint, so the
// found schedules of the ones before her are replayed first.

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/LevelType.h"
#include "scoring/MedalType.h"
#include "tools/levelbot/AttemptPlayer.h"
#include "tools/levelbot/HoldSchedule.h"

class Level;

class LevelSearch {
 public:
  /// How much each cheerleader may cost.
  struct Budget {
    /// Attempts to find a first stacked landing.
    int searchAttempts = 60;
    /// Further attempts, after the first landing, for a better medal (a gold ends the search early).
    int improveAttempts = 8;
    /// Neighbours of the chosen schedule tried for the forgiveness.
    int neighbours = 8;
    /// How far a neighbour moves each hold start and duration (seconds, either way).
    float nudge = 0.08f;
    /// Modelled players who play the chosen schedule with a human's timing (0: no model).
    int humanPlayers = 40;
    /// Up to how far a modelled player's hold starts and releasing taps are off (seconds, either way).
    float humanShift = 0.2f;
    /// Up to how much a modelled player's holds are shorter or longer (share of the hold, either way).
    float humanStretch = 0.3f;
    /// Before the modelled players play it, leave out each hold of the first landing that she stacks
    /// without, then move each remaining hold to the middle of the range of lengths and starts that still
    /// stack her (up to 9 attempts per held flight), and the releasing tap of a flight that ends on a swing
    /// bar to the middle of the taps that still stack her (up to 4 more).
    bool centreLanding = true;
    /// When the random search finds no landing for a cheerleader, try the plainest one a modelled player
    /// would aim at (releasing taps in the middle of each bar's jump window, one hold after the last bar).
    bool aimWhenStuck = true;
    /// A previous report ({"levels": [...]}, as `LevelBot::ToJson` writes them), or null. A level found in it
    /// is not searched: its modelled players play the landings stored there (see Replay).
    nlohmann::json replay;
    /// Seed of the search (and of the game's random source).
    uint32_t seed = 1;
  };

  /// What the search found for one cheerleader.
  struct CheerFinding {
    bool stacked = false;
    /// Best medal of her stacked landings (None when she never stacked).
    MedalType medal = MedalType::None;
    int flips = 0;
    /// Share of the neighbours that still stack her, 0..1.
    float forgiveness = 0;
    /// Attempts spent on her, neighbours and modelled players included.
    int attempts = 0;
    /// Modelled players who tried her and how many of them stacked her (and won the level, for the last).
    int humanPlayers = 0;
    int humanStacked = 0;
    /// How the modelled players' failures ended, with their counts: "fallen in flight 2: Head on
    /// Trampoline2", "crashed in flight 3: LeftFoot on Cheerleader".
    std::map<std::string, int> humanEndings;
    /// Share of the modelled players who stacked her, 0..1 (0 with no modelled player).
    float humanRate() const {
      return humanPlayers > 0 ? static_cast<float>(humanStacked) / static_cast<float>(humanPlayers) : 0;
    }
    /// The chosen schedule (the furthest one when she never stacked).
    HoldSchedule schedule;
    /// The first schedule that stacked her, before the hunt for a better medal (a plain landing, what a
    /// new player aims at), without the holds she lands without and with each remaining hold moved to the
    /// middle of its window; the modelled players play it.
    HoldSchedule landing;
    /// When she never stacked: how her furthest attempt ended ("fallen in flight 3").
    std::string failure;
  };

  /// What the search found for the level.
  struct Finding {
    LevelType type = LevelType::Normal;
    int index = 0;
    /// The level asset ("levels/Level01"); empty when the catalogue has none at the index.
    std::string name;
    /// Every cheerleader was stacked and the last landing won the level.
    bool winnable = false;
    /// The cheerleaders searched, in order (the search stops at the first that cannot be stacked).
    std::vector<CheerFinding> cheerleaders;
    /// Mean forgiveness of the cheerleaders searched, 0..1.
    float forgiveness = 0;
    /// The chance that a modelled player wins the level with her first attempt at every cheerleader: the
    /// product of their human rates, 0..1 (0 when the level cannot be won).
    float humanWinRate = 0;
    /// Attempts spent on the level.
    int attempts = 0;
    /// Game seconds played for the level.
    double gameSeconds = 0;
    /// The level's devices in track order ("Trampoline", "SwingBar"), as the first attempt found them.
    std::vector<std::string> track;
    /// Why the level is not winnable (empty when it is).
    std::string problem;
  };

  /// Below this human win rate a level is too hard for a new player (0..1).
  static constexpr float kHumanFloor = 0.15f;

  LevelSearch(LevelType type, int index, Budget budget);

  /// The schedule as a modelled player plays it: every hold start and releasing tap moved by up to
  /// `shift` seconds either way (never before the flight), every hold made up to `stretch` (a share)
  /// shorter or longer, each drawn from `rng`.
  static HoldSchedule Humanize(const HoldSchedule& from, float shift, float stretch, std::mt19937& rng);

  /// The landing as a player who holds only where a hold is needed plays it: with every hold left out when
  /// `stacks` says that still lands her, else without each single hold she lands without (flight by
  /// flight, keeping what was left out before). A landing without holds is returned as it is.
  static HoldSchedule PlainLanding(const HoldSchedule& landing, const std::function<bool(const HoldSchedule&)>& stacks);

  /// Runs the search (a few hundred headless attempts at most) and returns what it found.
  Finding Run();
  /// Instead of searching, plays the modelled players at the landings of a stored report entry of this
  /// level (its cheerleaders' "landing", "schedule" and "medal"), each from the stack of the stored ones
  /// before her: a check of the human win rate at a fraction of the search's cost. A stored entry that does
  /// not cover every cheerleader of the level, or whose landings cannot be read, is reported as the problem.
  Finding Replay(const nlohmann::json& stored);

 private:
  // The level under check (its name and the attempt setup noted), or null with the problem noted.
  const Level* FindLevel();
  // Cheerleaders the player stacks on the level (0 or less with the problem noted).
  int Rounds(const Level& level);
  // Where one cheerleader's sequential search stands: everything its next attempt is drawn from.
  struct SearchState {
    CheerFinding c;
    // The random search: its furthest attempt, how far that came and how it ended.
    HoldSchedule frontier;
    int frontierDone = -1;
    std::string frontierEnd = "no attempt";
    int sinceStacked = 0;
    int stuck = 0;  // attempts since the furthest one got further
    // The game could not play an attempt as set up: every further one would meet the same.
    bool broken = false;
    // The longer holds tried after the medal hunt: the flight and which of kTurnHolds comes next.
    size_t turnFlight = 0;
    size_t turnStep = 0;
  };
  // One step of a sequential search: whether it is over, the next schedule it plays (drawn from rng_),
  // and what a result makes of it.
  struct Steps {
    std::function<bool(const SearchState&)> over;
    std::function<HoldSchedule(const SearchState&)> draw;
    std::function<void(SearchState&, const HoldSchedule&, const AttemptPlayer::Result&)> take;
  };
  // Plays a sequential search to its end, several attempts at once where cores are free: see the .cpp.
  void PlayAhead(SearchState& s, const Steps& steps, bool last);
  CheerFinding SearchCheerleader(int round, bool last);
  void AimLanding(CheerFinding& c, bool last);
  bool AimFrom(const HoldSchedule& from, CheerFinding& c, bool last);
  void CentreLanding(CheerFinding& c, bool last);
  void MeasureHumans(CheerFinding& c, int round, bool last);
  AttemptPlayer::Result Try(const HoldSchedule& schedule, bool last);
  void Count(const AttemptPlayer::Result& r);
  // Independent attempts, played at once where cores are free; results in the schedules' order.
  std::vector<AttemptPlayer::Result> TryAll(const std::vector<HoldSchedule>& schedules, bool last);
  HoldSchedule Resample(const HoldSchedule& from, int keepFlights);
  HoldSchedule Nudge(const HoldSchedule& from, int flights, float amount, float longerBias);
  HoldSchedule::Flight RandomFlight();
  float Uniform(float lo, float hi);

  LevelType type_;
  int index_;
  Budget budget_;
  std::mt19937 rng_;
  Finding finding_;
  // The attempt setup shared by every attempt of the current cheerleader.
  AttemptPlayer::Setup base_;
};
