#pragma once
// The live instance of one level: it instantiates the map, runs the rounds (spawning each cheerleader,
// passing on the player's taps and holds, hearing what became of her) and owns the stack (`LevelStack`)
// and the win sequence (`LevelWinSequence`). The play flow makes a fresh one per play.

#include <functional>
#include <optional>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Level.h"
#include "game/LevelEvents.h"
#include "game/LevelStack.h"
#include "game/LevelWinSequence.h"
#include "scoring/ActionRewardConfig.h"
#include "scoring/LevelQuest.h"
#include "services/AnalyticsLevelData.h"

class Cheerleader;
class Coin;
class LevelMap;
class StackLocator;

class LevelRoot : public engine::Component {
 public:
  /// What became of a cheerleader of a round.
  using CheerOutcome = LevelEvents::CheerOutcome;
  /// Raised for every outcome in every level of the current engine (recorders such as the headless report
  /// listen).
  static engine::Event<LevelRoot&, Cheerleader&, CheerOutcome>& CheerOutcomes() {
    return LevelEvents::Of().cheerOutcome;
  }

  /// Parent of every cheerleader of the level (template-set).
  engine::Ref<engine::Transform> cheerleaderParent;
  /// Parent of the effects and of the jump ring (template-set).
  engine::Ref<engine::Transform> fxParent;

  /// 0-based index of the level within its list.
  int levelIndex = 0;
  /// The level asset (null until SetupLevel).
  const Level* level = nullptr;
  Level::Type levelType = Level::Type::Normal;
  /// The instantiated map.
  engine::Ref<LevelMap> map;
  /// Flip counting and medal grading for the current cheerleader.
  std::optional<LevelQuest::Tracker> questTracker;
  /// Taps and held input are accepted.
  bool isReady = false;
  /// The objective popup was shown in this level.
  bool hasShownObjective = false;
  bool isAutoStackAnimating = false;
  /// The cheerleader of the current round.
  engine::Ref<Cheerleader> currentCheerleader;
  /// The coins among the map's objects, cached at set-up.
  std::vector<engine::Ref<Coin>> cachedCoins;

  /// The stack: its members, its locator, what it earns.
  LevelStack& stack() { return stack_; }
  const LevelStack& stack() const { return stack_; }
  /// The win sequence.
  LevelWinSequence& win() { return win_; }
  const LevelWinSequence& win() const { return win_; }

  /// The current cheerleader exists and has crashed.
  bool isCrashed() const;

  /// Once per root: stores the level, names the root "Level {n} - {type} - {asset}", instantiates the
  /// map under it and spawns its objects, and instantiates the stack locator. A second call is refused.
  void SetupLevel(int lvli, const Level* lvl, Level::Type type);
  /// Level start (and the rewarded skip): clears the cheerleaders and effects, makes the quest tracker,
  /// rebuilds the stored checkpoint and places the locator.
  void SetupDynamics();
  /// Every active collectible under the root is available again.
  void RefreshEdibles();
  /// Spawns the first cheerleader; taps count from the next frame.
  void StartPlaying();
  /// Taps and holds stop counting.
  void StopPlaying() { isReady = false; }
  /// The next cheerleader after a stacked one.
  void NextRound() { CreateNextCheerleader(); }
  /// Debug: replaces the current cheerleader with a fresh one.
  void ManualReplay();
  /// After a rewarded skip: rebuilds the stack and stacks the skipped cheerleader automatically.
  void FreeStackFromAds();
  /// The player's tap: starts the current cheerleader's run, or raises her tap flag.
  void OnTap();
  /// The player's hold while the level accepts input.
  bool IsHolding() const;
  /// How much of the stand framing the camera keeps: 1 at the run's start, 0 once she jumps.
  float GetCurrentCameraExtraFactor() const;

  /// A jump of hers was graded better than Bad.
  void OnCheerJumpRewarded(Cheerleader& cheer, const ActionRewardConfig::JumpActionEntry& entry);
  /// She completed further half-turn steps in the air.
  void OnCheerDoingAFlip(Cheerleader& cheer, int newFlips);
  /// A jump of hers ended with new flips.
  void OnCheerFlipConcluded(Cheerleader& cheer, int newFlips);
  /// She was placed in the stack (her medal is set).
  void OnCheerStacked(Cheerleader& cheer);
  /// She fell.
  void OnCheerFallen(Cheerleader& cheer);
  /// She struck the stacked cheerleader `stacked`: the stack collapses from the top.
  void OnCheerStackCrash(Cheerleader& crasher, Cheerleader& stacked);

  void Update() override;

  /// Spawns a cheerleader under cheerleaderParent at a local position (null without a template).
  Cheerleader* SpawnCheerleader(const engine::Vec3& localPosition);

  static void Describe(engine::FieldList<LevelRoot>& f) {
    f.Add("cheerleaderParent", &LevelRoot::cheerleaderParent).Add("fxParent", &LevelRoot::fxParent);
  }

 private:
  void CreateNextCheerleader();
  engine::Routine SkipRoutine();
  engine::Routine StartReady();

  engine::Ref<engine::GameObject> jumpRing_;
  LevelStack stack_{*this};
  LevelWinSequence win_{*this};
};
