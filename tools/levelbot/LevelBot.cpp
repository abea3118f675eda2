/*
 * Runs the searches for a list of levels and turns their findings into one JSON report, from which
 * the text table, the Markdown tables and the pass or fail answers are all derived. With one job
 * or one level, the searches run in this process; otherwise each gets a forked child whose JSON
 * comes back through a pipe, and a poll loop hands out cores and collects the entries. Each child
 * remembers its slot, so the report keeps the caller's order whatever order the searches end in.
 * The functions that read a report use only its JSON, mostly with defaults for missing keys.
 */
#include "tools/levelbot/LevelBot.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "game/GameBook.h"
#include "tools/levelbot/AttemptPool.h"
#include "tools/levelbot/ForkedResult.h"
#include "tools/levelbot/ScratchDataDirectory.h"

namespace {

// The level's entry in a stored report, or null.
const nlohmann::json* StoredEntry(const nlohmann::json& report, const LevelBot::Target& t) {
  // The key is checked before it is indexed, because operator[] on a const json object requires
  // the key to exist.
  if (!report.is_object() || !report.contains("levels") || !report["levels"].is_array()) return nullptr;
  const std::string type(engine::EnumToName(t.type));
  for (const nlohmann::json& l : report["levels"]) {
    if (l.is_object() && l.value("type", std::string()) == type && l.value("index", -1) == t.index) return &l;
  }
  return nullptr;
}

// A replay budget switches from searching to measuring the stored landings again. A level that the
// stored report lacks is still replayed, with a null entry, so it comes out with a problem text
// instead of vanishing from the report.
nlohmann::json Search(const LevelBot::Target& t, const LevelSearch::Budget& budget) {
  if (!budget.replay.is_null()) {
    const nlohmann::json* stored = StoredEntry(budget.replay, t);
    return LevelBot::ToJson(LevelSearch(t.type, t.index, budget).Replay(stored ? *stored : nlohmann::json()));
  }
  return LevelBot::ToJson(LevelSearch(t.type, t.index, budget).Run());
}

// Stands in for the entry of a child that gave none. It goes through the same ToJson as a real
// finding, so the report's readers need no special case for it.
nlohmann::json Broken(const LevelBot::Target& t, const std::string& problem) {
  LevelSearch::Finding f;
  f.type = t.type;
  f.index = t.index;
  f.problem = problem;
  return LevelBot::ToJson(f);
}

// A running child: its process, the pipe its entry comes back on, what came so far, and the slot it fills.
struct Child {
  pid_t pid = -1;
  int fd = -1;
  size_t slot = 0;
  // One entry may arrive in several reads, so it is gathered here and parsed only when the pipe
  // has ended.
  std::string text;
  // Holds a token of the shared cores (else the core of the checking process).
  bool token = false;
};

// Reads what the pipe holds; false at its end.
bool ReadSome(Child& child) {
  // One read per call: after poll has reported the pipe, it returns at once with what is there.
  // Looping to the end here would block on one child while the others wait.
  char buf[4096];
  const ssize_t n = ::read(child.fd, buf, sizeof buf);
  if (n <= 0) return false;
  child.text.append(buf, static_cast<size_t>(n));
  return true;
}

// Each parallel search runs in a process of its own; its entry comes back as JSON.
bool StartChild(const LevelBot::Target& t, const LevelSearch::Budget& budget, size_t slot, Child& child) {
  ForkedResult forked;
  // The lambda may capture by reference, since the child runs it inside Start on its own copy of
  // this stack. No afterSend is passed: the token, if there is one, is handed back by the parent
  // once the child has ended.
  if (!ForkedResult::Start([&] { return Search(t, budget).dump(); }, {}, forked)) return false;
  child.pid = forked.pid;
  child.fd = forked.fd;
  child.slot = slot;
  return true;
}

// Called once the pipe has been read to its end. Waiting for the process collects its exit status
// and leaves no zombie; the status is used only to word the problem when the text is no JSON
// object.
nlohmann::json Finish(const Child& child, const LevelBot::Target& t) {
  ::close(child.fd);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  // With exceptions turned off, empty or cut-off text gives a discarded value, so a child that
  // died halfway costs its own level's entry and not the whole check.
  nlohmann::json entry = nlohmann::json::parse(child.text, nullptr, false);
  if (entry.is_discarded() || !entry.is_object()) {
    return Broken(t, WIFSIGNALED(status) ? "the search process died (signal " + std::to_string(WTERMSIG(status)) + ")"
                                         : "the search process returned no result");
  }
  return entry;
}

// The returned pointer is into buf, so it lasts only until buf is changed, and each column of one
// snprintf call needs its own buffer. Longer text is not cut: "NO" at width 8 gets six spaces,
// while a 20-letter name at width 18 pushes its row two places right.
const char* Pad(const std::string& s, size_t width, std::string& buf) {
  buf = s;
  if (buf.size() < width) buf.append(width - buf.size(), ' ');
  return buf.c_str();
}

}  // namespace

// Without a game book the list is empty, and AllWinnable answers false for the empty report that
// follows.
std::vector<LevelBot::Target> LevelBot::CatalogueLevels() {
  std::vector<Target> targets;
  const GameBook* book = GameBook::Book();
  if (!book) return targets;
  for (size_t i = 0; i < book->levels.size(); ++i) targets.push_back({LevelType::Normal, static_cast<int>(i)});
  for (size_t i = 0; i < book->bonusLevels.size(); ++i) targets.push_back({LevelType::Bonus, static_cast<int>(i)});
  return targets;
}

nlohmann::json LevelBot::ToJson(const LevelSearch::Finding& f) {
  nlohmann::json medals = nlohmann::json::array();
  nlohmann::json cheers = nlohmann::json::array();
  for (const LevelSearch::CheerFinding& c : f.cheerleaders) {
    // Only stacked cheerleaders add a medal, so this list can be shorter than the list of
    // cheerleaders and its positions need not match theirs.
    if (c.stacked) medals.push_back(std::string(engine::EnumToName(c.medal)));
    nlohmann::json endings = nlohmann::json::object();
    for (const auto& [ending, count] : c.humanEndings) endings[ending] = count;
    nlohmann::json e = {{"stacked", c.stacked},
                        {"medal", std::string(engine::EnumToName(c.medal))},
                        {"flips", c.flips},
                        {"forgiveness", c.forgiveness},
                        {"human",
                         {{"players", c.humanPlayers},
                          {"stacked", c.humanStacked},
                          {"rate", c.humanRate()},
                          {"endings", std::move(endings)}}},
                        {"attempts", c.attempts},
                        {"schedule", c.schedule.ToJson()},
                        {"landing", c.landing.ToJson()}};
    if (!c.failure.empty()) e["failure"] = c.failure;
    cheers.push_back(std::move(e));
  }
  nlohmann::json out = {{"type", std::string(engine::EnumToName(f.type))},
                        {"index", f.index},
                        {"name", f.name},
                        {"winnable", f.winnable},
                        {"medals", std::move(medals)},
                        {"forgiveness", f.forgiveness},
                        {"humanWinRate", f.humanWinRate},
                        {"attempts", f.attempts},
                        {"gameSeconds", f.gameSeconds},
                        {"track", f.track},
                        {"cheerleaders", std::move(cheers)}};
  // Like "failure" above, the key is written only when there is something to say, so readers have
  // to allow for its absence.
  if (!f.problem.empty()) out["problem"] = f.problem;
  return out;
}

nlohmann::json LevelBot::Check(const std::vector<Target>& targets, const Options& options) {
  const ScratchDataDirectory scratch;  // one folder for the whole check, shared by the forked searches
  engine::Log::SetConsoleEcho(false);
  // Sized up front because entries are filled by slot, in whatever order the searches end.
  std::vector<nlohmann::json> entries(targets.size());
  if (options.jobs <= 1 || targets.size() <= 1) {
    // One level still spreads its batches of attempts over the cores it was given.
    AttemptPool::Open(options.jobs);
    for (size_t i = 0; i < targets.size(); ++i) entries[i] = Search(targets[i], options.budget);
    AttemptPool::Close();
  } else {
    // The longest searches start first so that no long one is left running alone at the end: bonus levels
    // replay their earlier cheerleaders in every attempt, and later levels have more cheerleaders.
    std::vector<size_t> order(targets.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // For normal levels 0 to 2 and bonus levels 0 and 1, the order becomes bonus 1, bonus 0,
    // normal 2, normal 1, normal 0. Only the starting order changes; order holds slots, so the
    // report is not affected.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const bool bonusA = targets[a].type == LevelType::Bonus, bonusB = targets[b].type == LevelType::Bonus;
      return bonusA != bonusB ? bonusA : targets[a].index > targets[b].index;
    });
    // Each running level holds a core; the cores no level holds are tokens the levels' batches of
    // attempts take, so the last levels spread over the cores the finished ones left.
    AttemptPool::Open(options.jobs);
    std::vector<Child> running;
    // This core has no token in the pipe, so it is tracked here. The first level runs on it, and
    // each further level needs a token.
    bool ownCoreFree = true;  // the core of this process, which only waits
    size_t next = 0;
    while (next < order.size() || !running.empty()) {
      while (next < order.size()) {
        bool token = false;
        // The own core is tried first: the short circuit means a token is taken only when that
        // core is busy. When neither is free, the loop stops starting levels and goes on to wait.
        if (!ownCoreFree && !(token = AttemptPool::TryTake())) break;
        const size_t slot = order[next++];
        Child child;
        child.token = token;
        if (StartChild(targets[slot], options.budget, slot, child)) {
          running.push_back(child);
          if (!token) ownCoreFree = false;
        } else {
          // Handed back before the search starts, because that search runs on this process's own
          // time and its batches of attempts can then use the token.
          if (token) AttemptPool::Give();
          entries[slot] = Search(targets[slot], options.budget);  // no process to spare: search here
        }
      }
      // Reached when no child could be started and the levels were searched here. Polling an empty
      // list without a timeout would wait forever.
      if (running.empty()) continue;
      // Children finish in any order: whichever pipe has news first is read, so a free core starts the
      // next level at once.
      std::vector<pollfd> fds;
      // fds[i] belongs to running[i], and the token pipe, if added, comes last. The loop below
      // depends on this match, so running must not change until it is done.
      for (const Child& c : running) fds.push_back({c.fd, POLLIN, 0});
      // Watched only while levels are left to start; otherwise an idle token would wake poll again
      // and again with nothing to do. Being woken is no promise of a token: a running level may
      // take it first, and then TryTake fails and the loop waits again.
      if (next < order.size()) fds.push_back({AttemptPool::TokenFd(), POLLIN, 0});
      // An interrupted poll leaves revents unusable, so the round starts over with a fresh list.
      if (::poll(fds.data(), fds.size(), -1) < 0) continue;
      for (size_t i = 0; i < running.size(); ++i) {
        // Any event counts, not just POLLIN: when a child closes its end, poll may report only a
        // hang-up, and the read that follows is what finds the end.
        if (fds[i].revents == 0) continue;
        Child& c = running[i];
        if (!ReadSome(c)) {
          entries[c.slot] = Finish(c, targets[c.slot]);
          // Finish has closed the descriptor; -1 marks the child for removal after the loop, when
          // the indices are no longer needed.
          c.fd = -1;
          if (c.token) {
            // Given back only after Finish has waited for the process, so the core is really free
            // before another level or attempt takes it.
            AttemptPool::Give();
          } else {
            ownCoreFree = true;
          }
        }
      }
      std::erase_if(running, [](const Child& c) { return c.fd < 0; });
    }
    AttemptPool::Close();
  }
  engine::Log::SetConsoleEcho(true);
  nlohmann::json levels = nlohmann::json::array();
  for (nlohmann::json& e : entries) levels.push_back(std::move(e));
  return {{"levels", std::move(levels)}};
}

// Three passes over the levels keep the table in one block, with the reasons for unwinnable levels
// after it and the human-timing warnings last.
std::string LevelBot::Table(const nlohmann::json& report) {
  std::string out;
  std::string a, b, c, d;
  char line[256];
  // The widths here must match those of the row format below, or the headings drift away from
  // their columns.
  std::snprintf(line, sizeof line, "%s %s %s %s %-11s %-9s %s\n", Pad("level", 18, a), Pad("type", 7, b),
                Pad("index", 5, c), Pad("winnable", 8, d), "forgiveness", "human win", "best medals");
  out += line;
  const nlohmann::json empty = nlohmann::json::array();
  const nlohmann::json& levels = report.contains("levels") ? report["levels"] : empty;
  for (const nlohmann::json& l : levels) {
    std::string medals;
    for (const nlohmann::json& m : l.value("medals", empty))
      medals += (medals.empty() ? "" : " ") + m.get<std::string>();
    if (medals.empty()) medals = "-";
    char forgiveness[16], human[16];
    std::snprintf(forgiveness, sizeof forgiveness, "%.2f", l.value("forgiveness", 0.0));
    std::snprintf(human, sizeof human, "%.2f", l.value("humanWinRate", 0.0));
    std::snprintf(line, sizeof line, "%s %s %s %s %-11s %-9s %s\n", Pad(l.value("name", std::string("?")), 18, a),
                  Pad(l.value("type", std::string("?")), 7, b), Pad(std::to_string(l.value("index", -1)), 5, c),
                  Pad(l.value("winnable", false) ? "yes" : "NO", 8, d), forgiveness, human, medals.c_str());
    out += line;
  }
  for (const nlohmann::json& l : levels) {
    if (l.value("winnable", false)) continue;
    out += l.value("type", std::string("?")) + " level " + std::to_string(l.value("index", -1)) +
           " cannot be won: " + l.value("problem", std::string("no reason given")) + "\n";
  }
  for (const nlohmann::json& l : levels) {
    if (!l.value("winnable", false) || !BelowFloor(l)) continue;
    std::snprintf(
        line, sizeof line,
        "%s level %d is below the human-timing floor: won by %.2f of modelled players, at least %.2f wanted\n",
        l.value("type", std::string("?")).c_str(), l.value("index", -1), l.value("humanWinRate", 0.0),
        static_cast<double>(LevelSearch::kHumanFloor));
    out += line;
  }
  return out;
}

// Both tables go through the levels in report order, so their rows line up one to one.
std::string LevelBot::Markdown(const nlohmann::json& report) {
  std::string out =
      "| index | type | level | track | winnable | best medal (flips) | forgiveness | human win | attempts |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  const nlohmann::json empty = nlohmann::json::array();
  const nlohmann::json& levels = report.contains("levels") ? report["levels"] : empty;
  char number[32];
  for (const nlohmann::json& l : levels) {
    std::string track, medals, each, eachHuman;
    for (const nlohmann::json& device : l.value("track", empty)) {
      // Any device other than a swing bar is shown as a pad.
      track += (track.empty() ? "" : ", ") + std::string(device.get<std::string>() == "SwingBar" ? "bar" : "pad");
    }
    for (const nlohmann::json& c : l.value("cheerleaders", empty)) {
      std::snprintf(number, sizeof number, "%.2f", c.value("forgiveness", 0.0));
      each += (each.empty() ? "" : " / ") + std::string(number);
      if (c.contains("human")) {
        std::snprintf(number, sizeof number, "%.2f", c["human"].value("rate", 0.0));
        eachHuman += (eachHuman.empty() ? "" : " / ") + std::string(number);
      }
      // Forgiveness and human rate are listed before this skip, so they cover cheerleaders who
      // were not stacked as well, while the medal column names only the stacked ones.
      if (!c.value("stacked", false)) continue;
      medals += (medals.empty() ? "" : " / ") + c.value("medal", std::string("?")) + " (" +
                std::to_string(c.value("flips", 0)) + ")";
    }
    std::snprintf(number, sizeof number, "%.2f", l.value("forgiveness", 0.0));
    // The level's figure comes first, then each cheerleader's: a level at 0.55 with cheerleaders
    // at 0.40 and 0.70 reads "0.55 (0.40 / 0.70)".
    const std::string forgiveness = std::string(number) + " (" + each + ")";
    std::snprintf(number, sizeof number, "%.2f", l.value("humanWinRate", 0.0));
    const std::string human = (BelowFloor(l) ? "**" + std::string(number) + "**" : std::string(number)) + " (" +
                              (eachHuman.empty() ? "-" : eachHuman) + ")";
    out += "| " + std::to_string(l.value("index", -1)) + " | " + l.value("type", std::string("?")) + " | `" +
           l.value("name", std::string("?")) + "` | " + (track.empty() ? "-" : track) + " | " +
           (l.value("winnable", false) ? "yes" : "**no**") + " | " + (medals.empty() ? "-" : medals) + " | " +
           forgiveness + " | " + human + " | " + std::to_string(l.value("attempts", 0)) + " |\n";
  }
  // Where the modelled players' failures end, the three commonest per level: what to tune first.
  out +=
      "\n| index | type | commonest failures of the modelled players (of all of them on the level) |\n|---|---|---|\n";
  for (const nlohmann::json& l : levels) {
    std::map<std::string, int> endings;
    int players = 0, round = 0;
    for (const nlohmann::json& c : l.value("cheerleaders", empty)) {
      // Counted before the skip below, so a cheerleader without measurements still uses up her
      // number and the later ones keep theirs.
      ++round;
      if (!c.contains("human")) continue;
      players += c["human"].value("players", 0);
      const std::string who = "cheerleader " + std::to_string(round) + " ";
      const nlohmann::json ends = c["human"].value("endings", nlohmann::json::object());
      for (const auto& [ending, count] : ends.items()) {
        // The cheerleader's number is part of the key, so the same ending for two cheerleaders
        // stays two separate causes to tune.
        endings[who + ending] += count.get<int>();
      }
    }
    std::vector<std::pair<std::string, int>> sorted(endings.begin(), endings.end());
    // The map hands the endings over in alphabetical order and the stable sort keeps that order
    // among equal counts, so the same report gives the same text. Counts of 5, 9 and 5 for a, b
    // and c come out as b, a, c.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (size_t i = 0; i < sorted.size() && i < 3; ++i) {
      text += (text.empty() ? "" : "; ") + sorted[i].first + " (" + std::to_string(sorted[i].second) + ")";
    }
    // The total counts all modelled players over the level's cheerleaders, including those who
    // succeeded, so the three counts need not add up to it. With players but no failures the cell
    // reads "- of 40".
    out += "| " + std::to_string(l.value("index", -1)) + " | " + l.value("type", std::string("?")) + " | " +
           (text.empty() ? "-" : text) + (players > 0 ? " of " + std::to_string(players) : std::string()) + " |\n";
  }
  return out;
}

// Unwinnable levels are left out, since they are reported with their own reason and a win rate
// says nothing more about them.
bool LevelBot::BelowFloor(const nlohmann::json& level) {
  // A check without modelled players measured nothing to hold against the floor.
  bool measured = false;
  if (level.contains("cheerleaders") && level["cheerleaders"].is_array()) {
    for (const nlohmann::json& c : level["cheerleaders"]) {
      measured = measured || (c.contains("human") && c["human"].value("players", 0) > 0);
    }
  }
  // Compared as the float it was measured in: a level exactly at the floor passes.
  return measured && level.value("winnable", false) &&
         static_cast<float>(level.value("humanWinRate", 0.0)) < LevelSearch::kHumanFloor;
}

// An empty or malformed report counts as a failure, so a check that looked at no level cannot
// pass. An entry without "winnable" fails too.
bool LevelBot::AllWinnable(const nlohmann::json& report) {
  if (!report.contains("levels") || !report["levels"].is_array() || report["levels"].empty()) return false;
  for (const nlohmann::json& l : report["levels"]) {
    if (!l.value("winnable", false)) return false;
  }
  return true;
}
