// The brindlewick program: the game in a window, the headless runner and the command-line tools.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

#include "app/CommandLine.h"
#include "app/GameWindow.h"
#include "app/HeadlessRun.h"
#include "app/StopSignals.h"
#include "app/demo/Demo.h"
#include "boot/BootScene.h"
#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "engine/app/BuildFlags.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/DataDirectoryLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/NotificationsCoreEasy.h"
#include "tools/levelbot/LevelBot.h"

namespace {

// Exit code of a copy refused because another one plays on the same data directory.
constexpr int kExitDataDirectoryBusy = 3;

int RunHeadless(const RunOptions& o) {
  HeadlessRun::Options h;
  h.frames = o.frames;
  h.scriptPath = o.scriptPath;
  h.reportPath = o.reportPath;
  h.statsPath = o.statsPath;
  return HeadlessRun::Run(h);
}

DemoOptions DemoOptionsFrom(const RunOptions& o) {
  DemoOptions d;
  d.headlessOffscreen = o.offscreen;
  d.screenshotPath = o.screenshotPath;
  d.frames = o.frames > 0 ? static_cast<int>(o.frames) : 0;
  d.width = o.width;
  d.height = o.height;
  return d;
}

// Exit 1 when anything is wrong, so a build can stop on it.
int RunCheckAssets() {
  engine::Engine engine;
  std::vector<std::string> problems = GameAssets::Check();
  for (const std::string& p : problems) std::fprintf(stderr, "check-assets: %s\n", p.c_str());
  if (problems.empty()) {
    std::printf("check-assets: every data asset and template is fine\n");
    return 0;
  }
  std::fprintf(stderr, "check-assets: %zu problem(s)\n", problems.size());
  return 1;
}

// Exit 1 when a level cannot be won (or there is none to check), so a build can stop on it.
int RunCheckLevels(const RunOptions& o) {
  std::vector<LevelBot::Target> targets;
  {
    // Each attempt boots an engine of its own; none may be alive around them.
    engine::Engine engine;
    GameAssets::Register();
    targets = LevelBot::CatalogueLevels();
  }
  if (!o.levelFilter.empty()) {
    std::vector<LevelBot::Target> picked;
    for (const std::string& text : o.levelFilter) {
      const LevelPick pick = *ParseLevelPick(text);  // the command line checked the form
      const LevelType type = pick.bonus ? LevelType::Bonus : LevelType::Normal;
      auto it = std::find_if(targets.begin(), targets.end(),
                             [&](const LevelBot::Target& t) { return t.type == type && t.index == pick.index; });
      if (it == targets.end()) {
        std::fprintf(stderr, "check-levels: the catalogue has no level %s\n", text.c_str());
        return 2;
      }
      picked.push_back(*it);
    }
    targets = std::move(picked);
  }
  LevelBot::Options options;
  if (!o.levelsReplayPath.empty()) {
    std::ifstream in(o.levelsReplayPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "check-levels: cannot read %s\n", o.levelsReplayPath.c_str());
      return 2;
    }
    options.budget.replay = nlohmann::json::parse(in, nullptr, false);
    if (options.budget.replay.is_discarded() || !options.budget.replay.is_object()) {
      std::fprintf(stderr, "check-levels: %s is not a levels report (JSON)\n", o.levelsReplayPath.c_str());
      return 2;
    }
  }
  options.budget.searchAttempts = o.levelAttempts;
  options.budget.humanPlayers = o.levelHumanPlayers;
  // The landing is moved to the middle of its window only for the modelled players' sake.
  options.budget.centreLanding = o.levelHumanPlayers > 0;
  const unsigned cores = std::thread::hardware_concurrency();
  options.jobs = o.levelJobs > 0 ? o.levelJobs : static_cast<int>(cores > 0 ? cores : 1);
  const nlohmann::json report = LevelBot::Check(targets, options);
  std::printf("%s", LevelBot::Table(report).c_str());
  const std::pair<const std::string*, std::string> outputs[] = {
      {&o.levelsJsonPath, report.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"},
      {&o.levelsMarkdownPath, LevelBot::Markdown(report)}};
  for (const auto& [path, text] : outputs) {
    if (path->empty()) continue;
    std::string error;
    if (!engine::AtomicFile::Write(*path, text, &error)) {
      std::fprintf(stderr, "check-levels: %s\n", error.c_str());
      return 1;
    }
  }
  if (targets.empty()) std::fprintf(stderr, "check-levels: the catalogue lists no level\n");
  // A replay checks the modelled players' win rate: a level below the floor fails it.
  bool belowFloor = false;
  if (!o.levelsReplayPath.empty()) {
    for (const nlohmann::json& l : report["levels"]) belowFloor = belowFloor || LevelBot::BelowFloor(l);
  }
  return LevelBot::AllWinnable(report) && !belowFloor ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything starts SDL, which would otherwise take these signals over.
  StopSignals::Install();
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const RunOptions& o = *parsed.options;
  if (!o.dataDir.empty()) engine::DataDirectory::Override(o.dataDir);
  engine::BuildFlags::Set(o.editor, o.dev);
  if (!o.fromNotification.empty()) QuorvinExtra::NotificationsCoreEasy::openedFromNotification = o.fromNotification;

  // Two copies on one profile would each save their own idea of the progress, the last write winning: a second
  // copy is refused. A folder where no lock can be made cannot be written by either, so it is no reason to refuse.
  std::unique_ptr<engine::DataDirectoryLock> lock;
  if (o.mode == RunOptions::Mode::Headless || o.mode == RunOptions::Mode::Game) {
    engine::DataDirectoryLock::Acquired acquired = engine::DataDirectoryLock::Acquire(engine::DataDirectory::Path());
    if (acquired.status == engine::DataDirectoryLock::Status::Busy) {
      std::fprintf(stderr, "brindlewick: %s\n", acquired.message.c_str());
      return kExitDataDirectoryBusy;
    }
    if (acquired.status == engine::DataDirectoryLock::Status::Unavailable) {
      engine::Log::Warning("DataDirectory: " + acquired.message + "; playing without a lock");
    } else if (!acquired.message.empty()) {
      engine::Log::Info("DataDirectory: " + acquired.message);
    }
    lock = std::move(acquired.lock);
  }

  switch (o.mode) {
    case RunOptions::Mode::Headless: return RunHeadless(o);
    case RunOptions::Mode::CheckAssets: return RunCheckAssets();
    case RunOptions::Mode::CheckLevels: return RunCheckLevels(o);
    case RunOptions::Mode::Demo: return RunDemo(DemoOptionsFrom(o));
    case RunOptions::Mode::Game: {
      GameWindowOptions g;
      g.offscreen = o.offscreen;
      g.scriptPath = o.scriptPath;
      g.screenshotPath = o.screenshotPath;
      g.frames = o.frames > 0 ? o.frames : 0;
      g.width = o.width;
      g.height = o.height;
      g.statsPath = o.statsPath;
      return RunGameWindow(g);
    }
  }
  return 0;
}
