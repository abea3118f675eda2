#pragma once
// The game-side identity of one character in a level: her status (ready, begun, crashed, free stack),
// her medal and its model, the effects of her steps and falls, and what she tells the level root. Her
// contact rules (jump-in, fall, crash, landing on the stack) and collision history are `CheerContactJudge`.

#include <memory>
#include <optional>
#include <vector>

#include "cheer/CheerContactJudge.h"
#include "cheer/CheerRig.h"
#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "game/ContentPack.h"
#include "game/LevelObject.h"
#include "game/StringResources.h"
#include "scoring/ActionRewardConfig.h"
#include "scoring/MedalType.h"
#include "toolkit/ragdoll/PartName.h"

namespace engine {
class Material;
class Collider;
struct Collision;
class SkinnedMeshRenderer;
}  // namespace engine

class CheerBodypart;
class StackLocator;
class TrackObject;

class Cheerleader : public LevelObject {
 public:
  /// One judged contact.
  using CollisionHistoryData = CheerContactJudge::CollisionHistoryData;

  /// The motion controller on the character root.
  engine::Ref<CheerRig> rig;
  /// The body mesh; its material is the skin.
  engine::Ref<engine::SkinnedMeshRenderer> skinMR;
  /// Designer-set; nothing reads it.
  engine::Ref<engine::Transform> refRoot;
  /// Parent of the medal model.
  engine::Ref<engine::Transform> medalLocator;
  /// Where the dust of a front fall comes from.
  engine::Ref<engine::Transform> chestFrontLocator;
  /// Its forward is the way she faces (stack test, swing-bar fling).
  engine::Ref<engine::Transform> hipForwardLocator;
  /// Parent of the hat.
  engine::Ref<engine::Transform> hatLocator;
  /// The tap flag.
  bool userTapped = false;
  /// The device she last jumped into: a device is judged once per approach.
  engine::Ref<TrackObject> lastJumpedIn;

  bool isFreeStack() const { return isFreeStack_; }
  /// Her spawn animation is nearly done: a tap may start her run.
  bool isReadyToBegin() const { return isReadyToBegin_; }
  /// Her trip has started, or she was spawned stacked.
  bool hasBegun() const { return hasBegun_; }
  /// She touched a stacked cheerleader in this attempt.
  bool hasCrashed() const { return hasCrashed_; }
  /// None until she is placed in the stack.
  MedalType medal() const { return medal_; }
  /// The medal model shown (null when none).
  engine::GameObject* medalModel() const { return medalModel_.Get(); }
  const std::vector<CollisionHistoryData>& collisionHistories() const { return contacts_.collisionHistories(); }
  /// Her contact rules; her limbs report their contacts to them.
  CheerContactJudge& contacts() { return contacts_; }
  /// What her contacts so far tell of a fall, for the banner's hint (none without a level).
  std::optional<FallFacts> GetFallFacts() const;

  /// The rig is Idle or Running: she is still on the ground.
  bool skipPhysics() const;
  bool isFallen() const;
  bool isStacked() const;
  CheerRig::State rigState() const;
  /// The rig's flips truncated toward zero.
  int flips() const;
  engine::Vec3 positionForCamera() const;
  engine::Vec3 velocityForCamera() const;
  /// The doll's limbs.
  const std::vector<engine::Ref<QuorvinExtra::Bodypart>>& bodyparts() const;
  /// The doll's hip limb as a CheerBodypart (null when it is a plain Bodypart).
  CheerBodypart* hip() const;

  /// Spawned as the current cheerleader: waits for the spawn animation before a tap may start her.
  void OnSpawned() override;
  /// Spawned standing in the stack as a free member (no medal).
  void OnSpawnedAsFreeStack(LevelRoot* root);
  /// Spawned standing in the stack with a checkpoint medal.
  void OnSpawnedAsPrestacked(LevelRoot* root, MedalType medal);
  /// The player's tap before she began: starts the run once she is ready.
  void TryBeginTrip();
  /// The player's tap after she began: raises the tap flag.
  void OnUserTap() { userTapped = true; }
  /// Lands on the stack at the locator, grades her flips and reports it.
  void DoStack(StackLocator& locator);
  /// Collapses her, after `delay` seconds when positive.
  void DoStackCrash(float delay);
  /// A device throws her into the next flip jump.
  void OnThrownAway(TrackObject& to);
  /// Clears the tap flag.
  void BeginTapQueue() { userTapped = false; }
  /// True (and cleared) when the tap flag was set.
  bool TakeUserTap();
  /// The player's hold, as the level sees it.
  bool TakeUserHold() const;
  /// The rig completed further half-turn steps in the air.
  void OnDidAFlip(int newFlips);
  /// A jump ended; reported when it added flips.
  void OnFlipConcluded(int newFlips);
  /// Debug shortcut: stacks her at once with the flips that earn `medal`.
  void DebugStack(MedalType medal);
  /// A graded jump: reported when better than Bad, with its effect at her hip; logs "Jump {value} - {grade}".
  void OnJumpReward(float jump, const std::optional<ActionRewardConfig::JumpActionEntry>& entry);
  /// Entry points for animation events: a fall before the flip, a footstep, a front fall's dust.
  void OnPreFlipFall() { OnFallen(); }
  void RunTouchGround();
  void DoFallFrontEffect();
  /// Dust at `position` (the rig root when none) from the map's thump template.
  void DoThumpGroundEffect(std::optional<engine::Vec3> position = std::nullopt);

  /// Dresses her in `pack` (cheer/CheerDressing.cpp): its outfit and hat, the catalogue's defaults for
  /// what it lacks.
  void SetContentPack(const ContentPack& pack);
  /// What she was last dressed in.
  const ContentPack& contentPack() const { return contentPack_; }
  /// The hat object she wears (null when none).
  engine::GameObject* hat() const { return hat_.Get(); }

  static void Describe(engine::FieldList<Cheerleader>& f);

 private:
  friend class CheerContactJudge;

  void OnFallen();
  void UpdateMedalModel();
  // Stacked members sit on their own physics layer: they meet the flying cheerleader but not each other.
  void SetLimbLayer(int layer);
  engine::Routine WaitForSpawn();

  bool isFreeStack_ = false;
  bool isReadyToBegin_ = false;
  bool hasBegun_ = false;
  bool hasCrashed_ = false;
  MedalType medal_ = MedalType::None;
  engine::Ref<engine::GameObject> medalModel_;
  CheerContactJudge contacts_{*this};
  ContentPack contentPack_;
  engine::Ref<engine::GameObject> hat_;
  // The body parts' own materials, kept at the first dressing so an outfit that leaves a part alone
  // gives it back its own look.
  std::vector<std::shared_ptr<engine::Material>> bareMaterials_;
};
