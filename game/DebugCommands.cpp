/*
 * Binds command names to calls on the game controller and the live level, so that scripts can
 * drive the game by text. Each name registered is also kept in scriptCommands_, the list that
 * unregistering walks, so a command added to one must be added to the other. The operations that
 * start a level or replay a round first empty the last played stack in the preferences, while
 * stacking with a medal acts on the cheerleader already there.
 */
#include "game/DebugCommands.h"

#include <functional>
#include <utility>

#include "cheer/Cheerleader.h"
#include "engine/app/ScriptCommands.h"
#include "game/GameBook.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"

void DebugCommands::RegisterScriptCommands() {
  GameController& g = game_;
  // The callbacks hold this object and the controller by reference, so they must be unregistered
  // before either goes away.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"OnContinuePressed", [&g] { g.OnContinuePressed(); }},
      {"Play:Latest", [&g] { g.Play(PlayType::Latest); }},
      {"Play:Next", [&g] { g.Play(PlayType::Next); }},
      {"Play:Restart", [&g] { g.Play(PlayType::Restart); }},
      {"Play:Skip", [&g] { g.Play(PlayType::Skip); }},
      {"OnX5CoinAdsWatched", [&g] { g.OnX5CoinAdsWatched(); }},
      {"OnSkipAdsWatched", [&g] { g.OnSkipAdsWatched(); }},
      {"StartShopping", [&g] { g.StartShopping(); }},
      {"StopShopping", [&g] { g.StopShopping(); }},
      {"DebugStack:Gold", [this] { DebugStack(MedalType::Gold); }},
      {"DebugStack:Silver", [this] { DebugStack(MedalType::Silver); }},
      {"DebugStack:Bronze", [this] { DebugStack(MedalType::Bronze); }},
  };
  for (const auto& [name, fn] : commands) {
    engine::ScriptCommands::Register(name, fn);
    scriptCommands_.emplace_back(name);
  }
  // The testers' level picker, one command per catalogue level ("DebugPlay:3" plays the fourth level).
  const GameBook* book = GameBook::Book();
  // Without a catalogue there are no "DebugPlay:" commands, but the others are still registered.
  const int levels = book ? static_cast<int>(book->levels.size()) : 0;
  for (int i = 0; i < levels; ++i) {
    const std::string name = "DebugPlay:" + std::to_string(i);
    engine::ScriptCommands::Register(name, [this, i] { DebugPlay(i); });
    scriptCommands_.push_back(name);
  }
  engine::ScriptCommands::Register("DebugPlayBonus", [this] { DebugPlayBonus(); });
  scriptCommands_.emplace_back("DebugPlayBonus");
}

void DebugCommands::UnregisterScriptCommands() {
  for (const std::string& name : scriptCommands_) engine::ScriptCommands::Unregister(name);
  // Emptying the list makes a second call harmless, as when the destructor follows an explicit
  // unregister.
  scriptCommands_.clear();
}

void DebugCommands::DebugPlay(int lvl) {
  GamePrefs::SetLastPlayedStacked({});
  game_.Play(lvl, LevelType::Normal);
}

void DebugCommands::DebugPlayBonus() {
  GamePrefs::SetLastPlayedStacked({});
  // Bonus progress runs from 0 to 1. It is set to full before Play so that the next level chosen
  // is a bonus one.
  GamePrefs::SetBonusLevelProgress(1);
  game_.Play(PlayType::Next);
}

void DebugCommands::DebugReplay() {
  GamePrefs::SetLastPlayedStacked({});
  if (LevelRoot* root = game_.flow().activeRoot()) root->ManualReplay();
}

void DebugCommands::DebugStack(MedalType medal) {
  // Null when no level is live or the round has no current cheerleader; the check below then makes
  // the command do nothing.
  LevelRoot* root = game_.flow().activeRoot();
  Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  // She keeps being the current cheerleader until the next round; stacking her again would count her
  // twice and fill a two-slot level with one cheerleader.
  if (!cheer || cheer->isStacked()) return;
  cheer->DebugStack(medal);
}
