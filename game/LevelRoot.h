#pragma once
// The live instance of one level: it instantiates the map, owns the stack and its locator marker, and
// (as the cheerleader lands in the game) runs the rounds. The game controller makes a fresh one per play.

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
  static engine::Event<LevelRoot&, Cheerleader&, CheerOutcome>& CheerOutcomes() { return LevelEvents::Of().cheerOutcome; }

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
  bool isWinAnimating = false;
  bool isAutoStackAnimating = false;
  /// Marker of the next free stack slot.
  engine::Ref<StackLocator> stackLocator;
  /// The cheerleader of the current round.
  engine::Ref<Cheerleader> currentCheerleader;
  /// Everyone standing in the stack, bottom first.
  std::vector<engine::Ref<Cheerleader>> stackedCheerleaders;
  /// The coins among the map's objects, cached at set-up.
  std::vector<engine::Ref<Coin>> cachedCoins;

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
  /// Plays the win sequence (2.8 s), then calls onComplete.
  void DoWinAnimation(std::function<void()> onComplete);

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

  /// Cheerleaders standing in the stack.
  int stackedCount() const { return static_cast<int>(stackedCheerleaders.size()); }
  /// Stacked cheerleaders the player put there: the stack less the free-stack members.
  int userStackedCount() const;
  /// World position of the next cheerleader's slot.
  engine::Vec3 GetCurrentStackPosition() const;
  /// Moves the locator to the next slot; shows it while a slot is left.
  void UpdateStackLocator();
  /// Medals of the stacked cheerleaders that are not free-stack members, in stack order.
  std::vector<MedalType> GetStackedMedals() const;
  /// The level's coin reward for those medals.
  int CalculateLevelCoinReward() const;
  /// The analytics record of the level: type, stacking, medals, score and the share of coins eaten.
  QuorvinExtra::AnalyticsLevelData GetAnalyticsLevelData() const;

  /// Spawns a cheerleader under cheerleaderParent at a local position (null without a template).
  Cheerleader* SpawnCheerleader(const engine::Vec3& localPosition);

  static void Describe(engine::FieldList<LevelRoot>& f) {
    f.Add("cheerleaderParent", &LevelRoot::cheerleaderParent).Add("fxParent", &LevelRoot::fxParent);
  }

 private:
  void CreateNextCheerleader();
  void PrebuildStacked(const std::vector<MedalType>& medals);
  engine::Routine SkipRoutine();
  engine::Routine StartReady();
  void DoWinFireworks(const engine::Bounds& bounds);

  engine::Ref<engine::GameObject> jumpRing_;
};
