#include "tools/levelbot/LevelSearch.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "game/GameBook.h"
#include "game/Level.h"
#include "tools/levelbot/AttemptPool.h"

namespace {

// Flights a schedule covers: more than any shipped track has (a flight per device, plus the launch).
constexpr int kMaxFlights = 8;
// Ranges of a random flight (seconds): flights last about three seconds, a full curl turns her in well
// under two.
constexpr float kHoldStartMax = 0.8f;
constexpr float kHoldForMin = 0.1f;
constexpr float kHoldForMax = 1.6f;
constexpr float kNoHoldChance = 0.2f;
constexpr float kTapAfterMin = 0.4f;
constexpr float kTapAfterMax = 1.6f;
// A fresh random schedule now and then keeps the search out of a dead end.
constexpr float kRestartChance = 0.15f;
// Otherwise the failed flight is either nudged (it nearly worked) or drawn anew.
constexpr float kNudgeFailedChance = 0.4f;
constexpr float kFailedNudge = 0.3f;
// Where she let go of a swing bar shapes her spin in the flight after it: half the time the releasing tap
// of the flight before the failed one is moved too (a little, so the release mostly stays a jump; the grab
// is kept). After a trampoline that tap is never used, so the move changes nothing.
constexpr float kReleaseNudgeChance = 0.5f;
constexpr float kReleaseNudge = 0.15f;
// Failures in a row at the furthest flight before one more flight before it is drawn anew.
constexpr int kStuckBackoff = 6;
// Medal hunting moves a stacked schedule this far, with holds leaning longer (more flips).
constexpr float kImproveNudge = 0.15f;
constexpr float kImproveLonger = 0.08f;
// Without a gold by then, each flight's hold is tried about a whole turn longer (at the designer's spin
// power a hold turns her a little over 300 degrees a second): nudges alone seldom add a flip where she
// stops turning soon after the finger is up. No random draw, so the search after it is the same.
constexpr float kTurnHolds[] = {1.0f, 1.25f};

// The plainest landing a modelled player aims at: the releasing taps of a bar tried from 0.4 s after the
// grab in steps of 0.1 s (the first 0.35 s do not count), and single holds, 0.3 s into a flight, of 0.1 to
// 1.4 s.
constexpr int kAimTaps = 22;
constexpr float kAimTapFirst = 0.4f;
constexpr float kAimTapStep = 0.1f;
constexpr int kAimHolds = 14;
constexpr float kAimHoldStart = 0.3f;
constexpr float kAimHoldStep = 0.1f;

// Attempts a sequential search plays ahead of itself at most, on cores no other level needs.
constexpr int kAheadMax = 8;

bool SameSchedule(const HoldSchedule& a, const HoldSchedule& b) {
  if (a.flights.size() != b.flights.size()) return false;
  for (size_t i = 0; i < a.flights.size(); ++i) {
    const HoldSchedule::Flight &x = a.flights[i], &y = b.flights[i];
    if (x.holdStart != y.holdStart || x.holdFor != y.holdFor || x.tapAfter != y.tapAfter) return false;
  }
  return true;
}

std::string FailureText(const AttemptPlayer::Result& r) {
  if (!r.problem.empty()) return r.problem;
  if (r.outcome == "unfinished") return "no outcome in flight " + std::to_string(r.flightsDone + 1);
  return r.outcome + " in flight " + std::to_string(r.flightsDone + 1);
}

}  // namespace

LevelSearch::LevelSearch(LevelType type, int index, Budget budget)
    : type_(type),
      index_(index),
      budget_(budget),
      rng_(budget.seed * 7919u + static_cast<uint32_t>(index) * 31u + (type == LevelType::Bonus ? 17u : 0u)) {
  finding_.type = type;
  finding_.index = index;
}

float LevelSearch::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

HoldSchedule::Flight LevelSearch::RandomFlight() {
  HoldSchedule::Flight f;
  f.holdStart = Uniform(0, kHoldStartMax);
  f.holdFor = Uniform(0, 1) < kNoHoldChance ? 0 : Uniform(kHoldForMin, kHoldForMax);
  f.tapAfter = Uniform(kTapAfterMin, kTapAfterMax);
  return f;
}

HoldSchedule LevelSearch::Resample(const HoldSchedule& from, int keepFlights) {
  HoldSchedule s;
  for (int i = 0; i < kMaxFlights; ++i) {
    s.flights.push_back(i < keepFlights ? from.At(static_cast<size_t>(i)) : RandomFlight());
  }
  return s;
}

HoldSchedule LevelSearch::Nudge(const HoldSchedule& from, int flights, float amount, float longerBias) {
  HoldSchedule s = from;
  s.flights.resize(kMaxFlights);
  for (int i = 0; i < std::min(flights, kMaxFlights); ++i) {
    HoldSchedule::Flight& f = s.flights[static_cast<size_t>(i)];
    f.holdStart = std::max(0.0f, f.holdStart + Uniform(-amount, amount));
    f.holdFor = std::max(0.0f, f.holdFor + Uniform(-amount, amount) + longerBias);
    f.tapAfter = std::max(kTapAfterMin * 0.5f, f.tapAfter + Uniform(-amount, amount));
  }
  return s;
}

HoldSchedule LevelSearch::Humanize(const HoldSchedule& from, float shift, float stretch, std::mt19937& rng) {
  auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  HoldSchedule s = from;
  for (HoldSchedule::Flight& f : s.flights) {
    f.holdStart = std::max(0.0f, f.holdStart + uniform(-shift, shift));
    f.holdFor = f.holdFor * uniform(1 - stretch, 1 + stretch);
    f.tapAfter = std::max(kTapAfterMin * 0.5f, f.tapAfter + uniform(-shift, shift));
  }
  return s;
}

HoldSchedule LevelSearch::PlainLanding(const HoldSchedule& landing,
                                       const std::function<bool(const HoldSchedule&)>& stacks) {
  // A player holds only where a hold is needed: with no hold at all when that lands her, else flight by
  // flight, a hold the landing can do without is left out.
  HoldSchedule plain = landing;
  int held = 0;
  for (const HoldSchedule::Flight& f : plain.flights) held += f.holdFor > 0 ? 1 : 0;
  if (held == 0) return plain;
  if (held > 1) {
    HoldSchedule none = plain;
    for (HoldSchedule::Flight& f : none.flights) f.holdFor = 0;
    if (stacks(none)) return none;
  }
  for (size_t i = 0; i < plain.flights.size(); ++i) {
    if (plain.flights[i].holdFor <= 0) continue;
    HoldSchedule s = plain;
    s.flights[i].holdFor = 0;
    if (stacks(s)) plain = s;
  }
  return plain;
}

bool LevelSearch::AimFrom(const HoldSchedule& from, CheerFinding& c, bool last) {
  // The landing the search hit first is one of many; a player who has learnt the level plays the plainest
  // one. She lets go of each swing bar in the middle of the taps that make the release a jump (where she
  // lets go sets her facing for the rest of the way), then, after the last bar, holds in one flight only,
  // for the middle of the unbroken run of lengths that still stack her (the flight with the longest run).
  // False, with the landing unchanged, when no such landing stacks her.
  HoldSchedule aimed = from;
  int lastBar = -1;
  auto longestRun = [](const std::vector<bool>& ok, int& from, int& to) {
    from = to = -1;
    for (int i = 0, start = -1; i <= static_cast<int>(ok.size()); ++i) {
      const bool in = i < static_cast<int>(ok.size()) && ok[static_cast<size_t>(i)];
      if (in && start < 0) start = i;
      if (!in && start >= 0) {
        if (from < 0 || i - 1 - start > to - from) from = start, to = i - 1;
        start = -1;
      }
    }
    return from >= 0 ? to - from + 1 : 0;
  };
  for (size_t i = 0; i < aimed.flights.size(); ++i) {
    if (i >= finding_.track.size() || finding_.track[i] != "SwingBar") continue;
    lastBar = static_cast<int>(i);
    std::vector<HoldSchedule> taps;
    for (int k = 0; k < kAimTaps; ++k) {
      HoldSchedule s = aimed;
      s.flights[i].tapAfter = kAimTapFirst + kAimTapStep * static_cast<float>(k);
      taps.push_back(s);
    }
    std::vector<bool> jumped;
    for (const AttemptPlayer::Result& r : TryAll(taps, last)) {
      ++c.attempts;
      jumped.push_back(r.flightsDone > static_cast<int>(i));
    }
    int from = 0, to = 0;
    if (longestRun(jumped, from, to) > 0) {
      aimed.flights[i].tapAfter = kAimTapFirst + kAimTapStep * static_cast<float>(from + to) / 2.0f;
    }
  }
  const size_t firstFree = static_cast<size_t>(lastBar + 1);
  if (firstFree >= aimed.flights.size()) return false;
  HoldSchedule bare = aimed;
  for (size_t j = firstFree; j < bare.flights.size(); ++j) bare.flights[j].holdFor = 0;
  // Without a hold after the last bar first: where that lands her, no length is tried.
  const AttemptPlayer::Result none = Try(bare, last);
  ++c.attempts;
  if (none.stacked() && (!last || none.won)) {
    c.landing = bare;
    return true;
  }
  std::vector<HoldSchedule> tries;
  for (size_t j = firstFree; j < bare.flights.size(); ++j) {
    for (int k = 1; k <= kAimHolds; ++k) {
      HoldSchedule s = bare;
      s.flights[j].holdStart = kAimHoldStart;
      s.flights[j].holdFor = kAimHoldStep * static_cast<float>(k);
      tries.push_back(s);
    }
  }
  std::vector<bool> ok;
  for (const AttemptPlayer::Result& r : TryAll(tries, last)) {
    ++c.attempts;
    ok.push_back(r.stacked() && (!last || r.won));
  }
  int bestRun = 0;
  for (size_t j = firstFree; j < bare.flights.size(); ++j) {
    const size_t at = (j - firstFree) * kAimHolds;
    const std::vector<bool> lengths(ok.begin() + static_cast<long>(at), ok.begin() + static_cast<long>(at + kAimHolds));
    int from = 0, to = 0;
    const int run = longestRun(lengths, from, to);
    if (run <= bestRun) continue;
    bestRun = run;
    c.landing = bare;
    c.landing.flights[j].holdStart = kAimHoldStart;
    c.landing.flights[j].holdFor = kAimHoldStep * (1 + static_cast<float>(from + to) / 2.0f);
  }
  return bestRun > 0;
}

void LevelSearch::AimLanding(CheerFinding& c, bool last) {
  // First without any hold up to the last bar (a new player holds only where she must); where she needs
  // one there, with the holds of the landing found.
  HoldSchedule bare = c.landing;
  for (HoldSchedule::Flight& f : bare.flights) f.holdFor = 0;
  if (!AimFrom(bare, c, last)) AimFrom(c.landing, c, last);
}

void LevelSearch::CentreLanding(CheerFinding& c, bool last) {
  // The first landing the search hits often sits at the edge of its window; a player who has learnt the
  // level aims at the middle. Flight by flight, the hold's length and then its start are moved through a
  // few steps either way, and the middle of the unbroken run of steps that still stack her is kept; where
  // the flight ends on a swing bar, the releasing tap is moved the same way.
  static constexpr float kLengthSteps[] = {0.7f, 0.85f, 1.0f, 1.15f, 1.3f};
  static constexpr float kStartSteps[] = {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f};
  static constexpr float kTapSteps[] = {-0.3f, -0.15f, 0.0f, 0.15f, 0.3f};
  constexpr int kSteps = 5, kMiddle = 2;
  auto middleOf = [&](auto&& at) {
    std::vector<HoldSchedule> steps;
    for (int i = 0; i < kSteps; ++i) {
      if (i != kMiddle) steps.push_back(at(i));
    }
    const std::vector<AttemptPlayer::Result> results = TryAll(steps, last);
    c.attempts += static_cast<int>(results.size());
    bool ok[kSteps];
    for (int i = 0, k = 0; i < kSteps; ++i) {
      ok[i] = i == kMiddle;
      if (i == kMiddle) continue;
      const AttemptPlayer::Result& r = results[static_cast<size_t>(k++)];
      ok[i] = r.stacked() && (!last || r.won);
    }
    int lo = kMiddle, hi = kMiddle;
    while (lo > 0 && ok[lo - 1]) --lo;
    while (hi < kSteps - 1 && ok[hi + 1]) ++hi;
    return (lo + hi) / 2.0f;
  };
  for (size_t i = 0; i < c.landing.flights.size(); ++i) {
    if (i < finding_.track.size() && finding_.track[i] == "SwingBar") {
      const HoldSchedule base = c.landing;
      const float tap = middleOf([&](int k) {
        HoldSchedule s = base;
        s.flights[i].tapAfter = std::max(kTapAfterMin * 0.5f, s.flights[i].tapAfter + kTapSteps[k]);
        return s;
      });
      c.landing.flights[i].tapAfter = std::max(
          kTapAfterMin * 0.5f, c.landing.flights[i].tapAfter + (tap - kMiddle) * (kTapSteps[1] - kTapSteps[0]));
    }
    if (c.landing.flights[i].holdFor <= 0) continue;
    const HoldSchedule base = c.landing;
    const float length = middleOf([&](int k) {
      HoldSchedule s = base;
      s.flights[i].holdFor *= kLengthSteps[k];
      return s;
    });
    // Between two steps the middle is their mean (the steps are evenly spaced either side of 1).
    const float lengthScale = 1 + (length - kMiddle) * (kLengthSteps[1] - kLengthSteps[0]);
    c.landing.flights[i].holdFor *= lengthScale;
    const HoldSchedule lengthened = c.landing;
    const float start = middleOf([&](int k) {
      HoldSchedule s = lengthened;
      s.flights[i].holdStart = std::max(0.0f, s.flights[i].holdStart + kStartSteps[k]);
      return s;
    });
    c.landing.flights[i].holdStart =
        std::max(0.0f, c.landing.flights[i].holdStart + (start - kMiddle) * (kStartSteps[1] - kStartSteps[0]));
  }
}

void LevelSearch::MeasureHumans(CheerFinding& c, int round, bool last) {
  // A generator of its own, so the model neither moves the search nor depends on how long it took.
  std::mt19937 rng(budget_.seed * 104729u + static_cast<uint32_t>(index_) * 613u + static_cast<uint32_t>(round) * 37u +
                   (type_ == LevelType::Bonus ? 5u : 0u));
  std::vector<HoldSchedule> players;
  for (int p = 0; p < budget_.humanPlayers; ++p) {
    players.push_back(Humanize(c.landing, budget_.humanShift, budget_.humanStretch, rng));
  }
  for (const AttemptPlayer::Result& r : TryAll(players, last)) {
    ++c.attempts;
    ++c.humanPlayers;
    if (r.stacked() && (!last || r.won)) {
      ++c.humanStacked;
      continue;
    }
    std::string ending = FailureText(r);
    if (!r.lastContact.empty()) ending += ": " + r.lastContact;
    ++c.humanEndings[ending];
  }
}

AttemptPlayer::Result LevelSearch::Try(const HoldSchedule& schedule, bool last) {
  AttemptPlayer::Setup setup = base_;
  setup.schedule = schedule;
  setup.finishLevel = last;
  AttemptPlayer::Result r = AttemptPlayer::Play(setup);
  Count(r);
  return r;
}

void LevelSearch::Count(const AttemptPlayer::Result& r) {
  ++finding_.attempts;
  finding_.gameSeconds += r.gameSeconds;
  if (finding_.track.empty()) finding_.track = r.track;
}

std::vector<AttemptPlayer::Result> LevelSearch::TryAll(const std::vector<HoldSchedule>& schedules, bool last) {
  std::vector<AttemptPlayer::Setup> setups(schedules.size(), base_);
  for (size_t i = 0; i < schedules.size(); ++i) {
    setups[i].schedule = schedules[i];
    setups[i].finishLevel = last;
  }
  std::vector<AttemptPlayer::Result> results = AttemptPool::PlayAll(setups);
  for (const AttemptPlayer::Result& r : results) Count(r);
  return results;
}

void LevelSearch::PlayAhead(SearchState& s, const Steps& steps, bool last) {
  // Free cores play a sequential search ahead of itself. The attempts after the next one are drawn as if
  // each before them fell in the flight the furthest attempt fell in (the commonest result of the search:
  // it moves on from the newer schedule; while hunting medals any result that is no better medal changes
  // nothing but a count), and all are played at once. Each is kept only
  // while it is exactly what the search draws after the real results before it: from the first that is
  // not (a guess was wrong) they are dropped and drawn again. So the search, its random draws and its
  // counts are those of one attempt after another, on any number of cores.
  while (!steps.over(s)) {
    const int spare = AttemptPool::TakeUpTo(kAheadMax - 1);
    std::vector<HoldSchedule> drawn;
    {
      SearchState guess = s;
      const std::mt19937 kept = rng_;
      for (;;) {
        drawn.push_back(steps.draw(guess));
        if (static_cast<int>(drawn.size()) > spare) break;
        AttemptPlayer::Result guessed;
        guessed.outcome = "fallen";
        guessed.flightsDone = guess.frontierDone < 0 ? 1 : guess.frontierDone;
        steps.take(guess, drawn.back(), guessed);
        if (steps.over(guess)) break;
      }
      rng_ = kept;
    }
    for (int i = static_cast<int>(drawn.size()) - 1; i < spare; ++i) AttemptPool::Give();
    std::vector<AttemptPlayer::Setup> setups(drawn.size(), base_);
    for (size_t i = 0; i < drawn.size(); ++i) {
      setups[i].schedule = drawn[i];
      setups[i].finishLevel = last;
    }
    const std::vector<AttemptPlayer::Result> results = AttemptPool::PlayOnTaken(setups);
    for (size_t i = 0; i < drawn.size() && !steps.over(s); ++i) {
      const std::mt19937 kept = rng_;
      const HoldSchedule next = steps.draw(s);
      if (!SameSchedule(next, drawn[i])) {
        rng_ = kept;
        break;
      }
      Count(results[i]);
      steps.take(s, next, results[i]);
    }
  }
}

LevelSearch::CheerFinding LevelSearch::SearchCheerleader(int round, bool last) {
  SearchState s;
  Steps search;
  search.over = [this](const SearchState& at) {
    if (at.broken) return true;
    if (!at.c.stacked) return at.c.attempts >= budget_.searchAttempts;
    return at.sinceStacked >= budget_.improveAttempts || at.c.medal == MedalType::Gold;
  };
  search.draw = [this](const SearchState& at) {
    HoldSchedule candidate;
    // The longer the failed flight resists, the more of the flights before it are drawn anew too.
    const int keep = std::max(0, at.frontierDone - at.stuck / kStuckBackoff);
    if (at.c.stacked) {
      candidate = Nudge(at.c.schedule, kMaxFlights, kImproveNudge, kImproveLonger);
    } else if (at.frontierDone < 0 || Uniform(0, 1) < kRestartChance) {
      candidate = Resample({}, 0);
    } else if (keep == at.frontierDone && Uniform(0, 1) < kNudgeFailedChance) {
      candidate = at.frontier;
      HoldSchedule::Flight& f = candidate.flights[static_cast<size_t>(std::min(keep, kMaxFlights - 1))];
      f.holdStart = std::max(0.0f, f.holdStart + Uniform(-kFailedNudge, kFailedNudge));
      f.holdFor = std::max(0.0f, f.holdFor + Uniform(-kFailedNudge, kFailedNudge));
      f.tapAfter = std::max(kTapAfterMin * 0.5f, f.tapAfter + Uniform(-kFailedNudge, kFailedNudge));
    } else {
      candidate = Resample(at.frontier, keep);
    }
    if (!at.c.stacked && keep > 0 && keep == at.frontierDone && keep <= kMaxFlights &&
        Uniform(0, 1) < kReleaseNudgeChance) {
      float& tap = candidate.flights[static_cast<size_t>(keep - 1)].tapAfter;
      tap = std::max(kTapAfterMin, tap + Uniform(-kReleaseNudge, kReleaseNudge));
    }
    return candidate;
  };
  search.take = [last](SearchState& at, const HoldSchedule& candidate, const AttemptPlayer::Result& r) {
    CheerFinding& c = at.c;
    ++c.attempts;
    if (!r.problem.empty()) {
      c.failure = r.problem;
      at.broken = true;
      return;
    }
    if (c.stacked) ++at.sinceStacked;
    const bool success = r.stacked() && (!last || r.won);
    if (success && (!c.stacked || r.medal > c.medal)) {
      if (!c.stacked) {
        c.landing = candidate;
        c.landing.flights.resize(static_cast<size_t>(std::clamp(r.flightsDone, 1, kMaxFlights)));
      }
      c.stacked = true;
      c.medal = r.medal;
      c.flips = r.flips;
      c.schedule = candidate;
      c.schedule.flights.resize(static_cast<size_t>(std::clamp(r.flightsDone, 1, kMaxFlights)));
    } else if (!c.stacked && r.flightsDone >= at.frontierDone) {
      // As far as the furthest: the search moves on from the newer schedule, so it drifts instead of sticking.
      at.stuck = r.flightsDone > at.frontierDone ? 0 : at.stuck + 1;
      at.frontier = candidate;
      at.frontierDone = r.flightsDone;
      at.frontierEnd = r.stacked() ? "stacked, but the level was not won" : FailureText(r);
    } else if (!c.stacked) {
      ++at.stuck;
    }
  };
  PlayAhead(s, search, last);
  if (s.broken) return s.c;

  if (!s.c.stacked && budget_.aimWhenStuck && !finding_.track.empty()) {
    // Random holds seldom hit a landing that wants one short hold after a bar: as a last resort the
    // search tries the plainest landing a modelled player would aim at.
    CheerFinding& c = s.c;
    HoldSchedule plain = s.frontier;
    plain.flights.resize(std::min(finding_.track.size() + 1, static_cast<size_t>(kMaxFlights)));
    CheerFinding aimed;
    HoldSchedule bare = plain;
    for (HoldSchedule::Flight& f : bare.flights) f.holdFor = 0;
    const bool found = AimFrom(bare, aimed, last) || AimFrom(plain, aimed, last);
    c.attempts += aimed.attempts;
    if (found) {
      const AttemptPlayer::Result r = Try(aimed.landing, last);
      ++c.attempts;
      if (r.stacked() && (!last || r.won)) {
        c.stacked = true;
        c.medal = r.medal;
        c.flips = r.flips;
        c.landing = c.schedule = aimed.landing;
      }
    }
  }

  // Each flight's hold tried a turn longer, shortest first, until one gives a better medal.
  Steps turns;
  turns.over = [](const SearchState& at) {
    return !at.c.stacked || at.c.medal == MedalType::Gold || at.turnFlight >= at.c.schedule.flights.size();
  };
  turns.draw = [](const SearchState& at) {
    HoldSchedule candidate = at.c.schedule;
    candidate.flights[at.turnFlight].holdFor += kTurnHolds[at.turnStep];
    return candidate;
  };
  turns.take = [last](SearchState& at, const HoldSchedule& candidate, const AttemptPlayer::Result& r) {
    CheerFinding& c = at.c;
    ++c.attempts;
    if (!r.stacked() || (last && !r.won) || r.medal <= c.medal) {
      if (++at.turnStep < std::size(kTurnHolds)) return;
    } else {
      c.medal = r.medal;
      c.flips = r.flips;
      c.schedule = candidate;
      c.schedule.flights.resize(static_cast<size_t>(std::clamp(r.flightsDone, 1, kMaxFlights)));
    }
    at.turnStep = 0;
    ++at.turnFlight;
  };
  PlayAhead(s, turns, last);

  CheerFinding& c = s.c;
  if (!c.stacked) {
    c.schedule = s.frontier;
    c.failure = "cheerleader " + std::to_string(round + 1) + ": no stacked landing in " + std::to_string(c.attempts) +
                " attempts (the furthest: " + s.frontierEnd + ")";
    return c;
  }
  int kept = 0;
  std::vector<HoldSchedule> neighbours;
  for (int n = 0; n < budget_.neighbours; ++n) {
    HoldSchedule neighbour = c.schedule;
    for (HoldSchedule::Flight& f : neighbour.flights) {
      f.holdStart = std::max(0.0f, f.holdStart + (Uniform(0, 1) < 0.5f ? -budget_.nudge : budget_.nudge));
      f.holdFor = std::max(0.0f, f.holdFor + (Uniform(0, 1) < 0.5f ? -budget_.nudge : budget_.nudge));
    }
    neighbours.push_back(std::move(neighbour));
  }
  for (const AttemptPlayer::Result& r : TryAll(neighbours, last)) {
    ++c.attempts;
    if (r.stacked() && (!last || r.won)) ++kept;
  }
  c.forgiveness = budget_.neighbours > 0 ? static_cast<float>(kept) / static_cast<float>(budget_.neighbours) : 0;
  if (budget_.humanPlayers > 0 && budget_.centreLanding) {
    c.landing = PlainLanding(c.landing, [&](const HoldSchedule& without) {
      const AttemptPlayer::Result r = Try(without, last);
      ++c.attempts;
      return r.stacked() && (!last || r.won);
    });
    AimLanding(c, last);
    CentreLanding(c, last);
  }
  MeasureHumans(c, round, last);
  return c;
}

LevelSearch::Finding LevelSearch::Replay(const nlohmann::json& stored) {
  const Level* level = FindLevel();
  if (!level) return finding_;
  const int rounds = Rounds(*level);
  if (rounds <= 0) return finding_;
  const nlohmann::json* cheers =
      stored.is_object() && stored.contains("cheerleaders") ? &stored["cheerleaders"] : nullptr;
  float forgiveness = 0;
  float humanWin = 1;
  for (int round = 0; round < rounds; ++round) {
    const nlohmann::json* e = cheers && cheers->is_array() && round < static_cast<int>(cheers->size())
                                  ? &(*cheers)[static_cast<size_t>(round)]
                                  : nullptr;
    CheerFinding c;
    const bool read = e && e->is_object() && e->value("stacked", false) && e->contains("landing") &&
                      e->contains("schedule") && HoldSchedule::FromJson((*e)["landing"], c.landing) &&
                      HoldSchedule::FromJson((*e)["schedule"], c.schedule);
    if (!read) {
      finding_.problem = "cheerleader " + std::to_string(round + 1) + ": the stored report has no landing for her";
      break;
    }
    c.stacked = true;
    c.medal = engine::EnumFromName<MedalType>(e->value("medal", std::string())).value_or(MedalType::None);
    c.flips = e->value("flips", 0);
    c.forgiveness = static_cast<float>(e->value("forgiveness", 0.0));
    MeasureHumans(c, round, round == rounds - 1);
    finding_.cheerleaders.push_back(c);
    forgiveness += c.forgiveness;
    humanWin *= c.humanRate();
    if (type_ == LevelType::Bonus) {
      base_.before.push_back(c.schedule);
    } else {
      base_.checkpoint.push_back(c.medal);
    }
  }
  if (!finding_.cheerleaders.empty()) forgiveness /= static_cast<float>(finding_.cheerleaders.size());
  finding_.forgiveness = forgiveness;
  finding_.winnable = finding_.problem.empty() && static_cast<int>(finding_.cheerleaders.size()) == rounds;
  finding_.humanWinRate = finding_.winnable && budget_.humanPlayers > 0 ? humanWin : 0;
  return finding_;
}

const Level* LevelSearch::FindLevel() {
  const GameBook* book = GameBook::Book();
  const auto* list = !book ? nullptr : type_ == LevelType::Bonus ? &book->bonusLevels : &book->levels;
  const Level* level = list && index_ >= 0 && index_ < static_cast<int>(list->size())
                           ? (*list)[static_cast<size_t>(index_)].Get()
                           : nullptr;
  if (!level) {
    finding_.problem = "the catalogue has no " + std::string(engine::EnumToName(type_)) + " level " +
                       std::to_string(index_) + " (or its asset is missing)";
    return nullptr;
  }
  finding_.name = level->assetName();
  base_ = AttemptPlayer::Setup{};
  base_.type = type_;
  base_.index = index_;
  base_.seed = budget_.seed;
  return level;
}

int LevelSearch::Rounds(const Level& level) {
  // Bonus levels rebuild no stack: the player fills every slot. Normal levels start with the free members.
  const int rounds = type_ == LevelType::Bonus ? level.maxStackCount() : level.requireStackCount();
  if (rounds <= 0) finding_.problem = "the level's stack formation has no slots";
  return rounds;
}

LevelSearch::Finding LevelSearch::Run() {
  const Level* level = FindLevel();
  if (!level) return finding_;
  const int rounds = Rounds(*level);
  if (rounds <= 0) return finding_;
  float forgiveness = 0;
  float humanWin = 1;
  for (int round = 0; round < rounds; ++round) {
    CheerFinding c = SearchCheerleader(round, round == rounds - 1);
    finding_.cheerleaders.push_back(c);
    forgiveness += c.forgiveness;
    humanWin *= c.humanRate();
    if (!c.stacked) {
      finding_.problem = c.failure;
      break;
    }
    if (type_ == LevelType::Bonus) {
      base_.before.push_back(c.schedule);
    } else {
      base_.checkpoint.push_back(c.medal);
    }
  }
  finding_.forgiveness = forgiveness / static_cast<float>(finding_.cheerleaders.size());
  finding_.winnable = finding_.problem.empty() && static_cast<int>(finding_.cheerleaders.size()) == rounds;
  finding_.humanWinRate = finding_.winnable && budget_.humanPlayers > 0 ? humanWin : 0;
  return finding_;
}
