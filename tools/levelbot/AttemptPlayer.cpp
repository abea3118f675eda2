#include "tools/levelbot/AttemptPlayer.h"

#include <algorithm>

#include "app/PlayRecorder.h"
#include "boot/BootScene.h"
#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/app/BuildFlags.h"
#include "engine/app/HeadlessApp.h"
#include "engine/app/ScriptCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyState.h"
#include "engine/input/TouchInput.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/UiSystem.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "objects/SwingBar.h"
#include "objects/TrackObject.h"
#include "tools/levelbot/ScratchDataDirectory.h"

namespace {

// Every attempt starts at the same local moment, so the daily checks and anything dated repeat exactly.
const engine::DateTime kAttemptDate{2026, 12, 23, 9, 0, 0};
// The point a releasing tap touches: mid-screen, clear of the HUD's buttons.
const engine::Vec2 kTapPoint{270, 420};
// Taps that do not start her run (a popup took one) are repeated this often, at most kStartTaps times.
constexpr double kStartTapRetry = 0.5;
constexpr int kStartTaps = 6;

// The progress of a player who reached the level, with every start-of-game question already answered so
// no popup stands between the boot and the first tap.
void SetProgress(const AttemptPlayer::Setup& s) {
  GamePrefs::SetAskedNoti(true);
  GamePrefs::SetUserRated(true);
  GamePrefs::SetLastOpenAppVersion(engine::BuildFlags::Version());
  GamePrefs::SetDailyCoinLastReceived(StartChecks::DayNumber(kAttemptDate));
  if (s.type == LevelType::Bonus) {
    GamePrefs::SetLastFinishedLevel(-1);
    GamePrefs::SetLastFinishedBonusLevel(s.index - 1);
    GamePrefs::SetBonusLevelProgress(1);
    GamePrefs::SetLastPlayedStacked({});
  } else {
    GamePrefs::SetLastFinishedLevel(s.index - 1);
    GamePrefs::SetBonusLevelProgress(0);
    GamePrefs::SetLastPlayedStacked(s.checkpoint);
  }
}

// "Head on Trampoline2": the limb and what it touched, as the recorder names them.
std::string Contact(const nlohmann::json& c) {
  std::string touched = c.value("hitObject", c.value("groundObject", std::string("?")));
  // Stacked members are numbered by the scene ("Cheerleader (3)"); which one does not matter here.
  if (touched.rfind("Cheerleader", 0) == 0) touched = "Cheerleader";
  return c.value("bodypart", std::string("?")) + " on " + touched;
}

// One attempt's frame loop over a booted game.
class Driver {
 public:
  Driver(engine::Engine& engine, const PlayRecorder& recorder, AttemptPlayer::Result& result)
      : engine_(engine),
        app_(engine),
        touch_(engine.Service<engine::TouchInput>()),
        recorder_(recorder),
        result_(result) {}

  // Plays one cheerleader; true when she was stacked.
  bool Round(const HoldSchedule& schedule) {
    Cheerleader* cheer = WaitForCheerleader();
    if (!cheer) return false;
    engine::Ref<Cheerleader> her = cheer;
    if (!StartRun(her)) return false;
    const size_t recorded = Outcomes();
    const double begun = Now();
    result_.flightStarts.clear();
    int lastJumped = 0;
    int flight = -1;
    double flightStart = 0;
    double controlStart = -1;
    bool tapped = false;
    while (Now() - begun < AttemptPlayer::kRoundSeconds) {
      if (!her || !her->rig) return Fail("the cheerleader under test vanished");
      const CheerRig& rig = *her->rig;
      if (rig.flipJumped() != lastJumped) {
        lastJumped = rig.flipJumped();
        flight = lastJumped - 1;
        flightStart = Now();
        result_.flightStarts.push_back(flightStart - begun);
        controlStart = -1;
        tapped = false;
        Hold(false);
      }
      if (flight >= 0) {
        const HoldSchedule::Flight f = schedule.At(static_cast<size_t>(flight));
        const double t = Now() - flightStart;
        Hold(f.holdFor > 0 && t >= f.holdStart && t < f.holdStart + f.holdFor);
        if (rig.isTrackObjectControlling()) {
          if (controlStart < 0) controlStart = Now();
          if (!tapped && Now() - controlStart >= f.tapAfter) {
            Tap();
            tapped = true;
          }
        } else {
          controlStart = -1;
        }
      }
      Frame();
      if (Outcomes() > recorded) {
        Hold(false);
        const PlayRecorder::CheerRecord& record = recorder_.levels().back().cheerleaders.back();
        result_.outcome = record.outcome;
        result_.flips = record.flips;
        result_.medal = engine::EnumFromName<MedalType>(record.medal).value_or(MedalType::None);
        result_.flightsDone = result_.stacked() ? lastJumped : std::max(0, lastJumped - 1);
        if (!result_.stacked() && !record.collisions.empty()) result_.lastContact = Contact(record.collisions.back());
        return result_.stacked();
      }
    }
    Hold(false);
    result_.outcome = "unfinished";
    result_.flightsDone = std::max(0, lastJumped - 1);
    return false;
  }

  // After a stacked landing: the stack-result panel's continue, as the player presses it.
  void Continue() {
    RunFor(AttemptPlayer::kContinueDelay);
    engine::ScriptCommands::Invoke("OnContinuePressed");
    Frame();
  }

  bool Won() const { return !recorder_.levels().empty() && recorder_.levels().back().result == "won"; }
  double Now() const { return engine_.time().time; }

  bool Fail(const std::string& problem) {
    if (result_.problem.empty()) result_.problem = problem;
    return false;
  }

 private:
  Cheerleader* WaitForCheerleader() {
    const double until = Now() + AttemptPlayer::kBootSeconds;
    while (Now() < until) {
      LevelRoot* root = GameController::ActiveRoot();
      Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
      if (root && cheer && root->isReady && cheer->isReadyToBegin() && !cheer->hasBegun()) {
        // The objective popup explains the medals; it would take the first tap and wait to be closed.
        root->hasShownObjective = true;
        RecordTrack(*root);
        return cheer;
      }
      Frame();
    }
    Fail("no cheerleader was ready to start within " + std::to_string(static_cast<int>(AttemptPlayer::kBootSeconds)) +
         " s");
    return nullptr;
  }

  void RecordTrack(const LevelRoot& root) {
    result_.track.clear();
    if (!root.map) return;
    for (const engine::Ref<TrackObject>& device : root.map->trackObjects) {
      if (!device) continue;
      result_.track.push_back(dynamic_cast<const SwingBar*>(device.Get()) ? "SwingBar" : "Trampoline");
    }
  }

  bool StartRun(const engine::Ref<Cheerleader>& her) {
    for (int i = 0; i < kStartTaps; ++i) {
      touch_.InjectKey(engine::kKeySpace, true);
      Frame();
      touch_.InjectKey(engine::kKeySpace, false);
      const double until = Now() + kStartTapRetry;
      while (Now() < until) {
        if (!her) return Fail("the cheerleader vanished before her run");
        if (her->hasBegun()) return true;
        Frame();
      }
    }
    return Fail("taps did not start the cheerleader's run");
  }

  void Hold(bool on) {
    if (on == holding_) return;
    touch_.InjectKey(engine::kKeySpace, on);
    holding_ = on;
  }

  void Tap() {
    touch_.InjectFingerDown(0, kTapPoint);
    pendingFingerUp_ = true;
  }

  void Frame() {
    app_.RunFrames(1);
    if (pendingFingerUp_) {
      touch_.InjectFingerUp(0, kTapPoint);
      pendingFingerUp_ = false;
    }
  }

  void RunFor(double seconds) {
    const double until = Now() + seconds;
    while (Now() < until) Frame();
  }

  size_t Outcomes() const { return recorder_.levels().empty() ? 0 : recorder_.levels().back().cheerleaders.size(); }

  engine::Engine& engine_;
  engine::HeadlessApp app_;
  engine::TouchInput& touch_;
  const PlayRecorder& recorder_;
  AttemptPlayer::Result& result_;
  bool holding_ = false;
  bool pendingFingerUp_ = false;
};

bool PlaysTheLevel(const PlayRecorder& recorder, const AttemptPlayer::Setup& s, std::string& problem) {
  if (recorder.levels().empty()) {
    problem = "the game started no level";
    return false;
  }
  const PlayRecorder::LevelRecord& level = recorder.levels().back();
  const std::string type(engine::EnumToName(s.type));
  if (level.index == s.index && level.type == type) return true;
  problem = "the game played " + level.type + " level " + std::to_string(level.index) + " instead of " + type +
            " level " + std::to_string(s.index);
  return false;
}

}  // namespace

AttemptPlayer::Result AttemptPlayer::Play(const Setup& setup) {
  Result result;
  // The services of the attempt write their files there; a search called on its own gets a folder per attempt.
  const ScratchDataDirectory scratch;
  engine::Log::ClearRunLog();
  {
    engine::Engine engine;
    // Nothing is drawn: the canvases are laid out only when a tap is hit-tested, and never meshed.
    engine.Service<engine::UiSystem>().SetKeepDrawList(false);
    engine.Service<engine::UiSystem>().SetLayoutEachFrame(false);
    engine.Service<engine::RenderSystem>().SetDrawFrames(false);
    // No file store: the progress of this attempt lives in memory and goes with it.
    engine::PlayerPrefs::Close();
    SetProgress(setup);
    GameAssets::Register();
    GameScene::Register();
    BootScene::Register();
    PlayRecorder recorder;
    BootScene::StartRun();
    engine::Random::Seed(setup.seed);
    engine::LocalClock::Set(kAttemptDate);

    Driver driver(engine, recorder, result);
    bool ok = true;
    for (size_t i = 0; ok && i < setup.before.size(); ++i) {
      ok = driver.Round(setup.before[i]);
      if (!ok) {
        driver.Fail("cheerleader " + std::to_string(i + 1) + " did not repeat her stacked landing (" + result.outcome +
                    ")");
        result.outcome = "unfinished";
        result.medal = MedalType::None;
        result.flips = 0;
        result.flightsDone = 0;
      }
      if (ok && !PlaysTheLevel(recorder, setup, result.problem)) ok = false;
      if (ok) driver.Continue();
    }
    if (ok) {
      const bool stacked = driver.Round(setup.schedule);
      if (!PlaysTheLevel(recorder, setup, result.problem)) {
        result.outcome = "unfinished";
      } else if (stacked && setup.finishLevel) {
        driver.Continue();
        result.won = driver.Won();
      }
    }
    result.gameSeconds = driver.Now();
  }
  // Whatever the teardown wrote stays in this attempt too.
  engine::PlayerPrefs::Close();
  engine::LocalClock::UseSystem();
  engine::Log::ClearRunLog();
  return result;
}
