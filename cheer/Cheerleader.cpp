/*
 * Keeps one character's status in step with her rig and passes her progress on to the level. She
 * enters either through OnSpawned, where a routine must mark her ready before a tap can start the
 * run, or already stacked, with ready and begun set at once. Jumps, flips, stacking and falls then
 * go to the LevelRoot. The handles to rig and level may be empty: queries fall back to Idle, zero
 * flips or no limbs, and without a level nothing is forwarded.
 */
#include "cheer/Cheerleader.h"

#include <cmath>
#include <cstdio>

#include "cheer/CheerBodypart.h"
#include "cheer/CheerLayers.h"
#include "engine/anim/Animator.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Level.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"
#include "game/StackLocator.h"
#include "objects/SwingBar.h"
#include "objects/TrackObject.h"
#include "objects/Trampoline.h"
#include "services/SoundController.h"
#include "toolkit/AnimatorWrapper.h"
#include "toolkit/DummyBehaviour.h"
#include "toolkit/ragdoll/Doll.h"
#include "toolkit/ragdoll/PartNameUtils.h"

void Cheerleader::Describe(engine::FieldList<Cheerleader>& f) {
  f.Add("rig", &Cheerleader::rig)
      .Add("skinMR", &Cheerleader::skinMR)
      .Add("refRoot", &Cheerleader::refRoot)
      .Add("medalLocator", &Cheerleader::medalLocator)
      .Add("chestFrontLocator", &Cheerleader::chestFrontLocator)
      .Add("hipForwardLocator", &Cheerleader::hipForwardLocator)
      .Add("hatLocator", &Cheerleader::hatLocator);
}

// Without a rig this is true, because rigState then reports Idle.
bool Cheerleader::skipPhysics() const {
  const CheerRig::State s = rigState();
  return s == CheerRig::State::Idle || s == CheerRig::State::Running;
}
bool Cheerleader::isFallen() const { return rigState() == CheerRig::State::Fallen; }
bool Cheerleader::isStacked() const { return rigState() == CheerRig::State::Stacked; }
CheerRig::State Cheerleader::rigState() const { return rig ? rig->currentState() : CheerRig::State::Idle; }
// Part turns are cut off, not rounded: 2.9 flips count as 2.
int Cheerleader::flips() const { return rig ? static_cast<int>(std::trunc(rig->flips())) : 0; }
engine::Vec3 Cheerleader::positionForCamera() const {
  return rig ? rig->GetPositionForCamera() : transform().position();
}
engine::Vec3 Cheerleader::velocityForCamera() const { return rig ? rig->GetVelocityForCamera() : engine::Vec3(0); }

const std::vector<engine::Ref<QuorvinExtra::Bodypart>>& Cheerleader::bodyparts() const {
  // Static, so the reference returned without a doll stays valid after the call.
  static const std::vector<engine::Ref<QuorvinExtra::Bodypart>> kNone;
  return rig && rig->doll ? rig->doll->bodyparts : kNone;
}

CheerBodypart* Cheerleader::hip() const {
  if (!rig || !rig->doll) return nullptr;
  return dynamic_cast<CheerBodypart*>(rig->doll->hip.Get());
}

// Readiness is cleared before the routine starts, so TryBeginTrip ignores taps until WaitForSpawn
// sets it again.
void Cheerleader::OnSpawned() {
  isReadyToBegin_ = false;
  contacts_.ClearHistory();
  StartRoutine(WaitForSpawn());
}

engine::Routine Cheerleader::WaitForSpawn() {
  co_await engine::Wait::Until([this] {
    const engine::Animator* a = rig && rig->anim ? rig->anim->animator.Get() : nullptr;
    // With no rig or animator there is nothing to wait for, so she becomes ready at once instead
    // of never.
    return !a || a->normalizedTime() >= 0.9f;
  });
  isReadyToBegin_ = true;
}

void Cheerleader::OnSpawnedAsFreeStack(LevelRoot* root) {
  levelRoot = root;
  // Begun without a run: TryBeginTrip returns early from here on, so a tap cannot send a stacked
  // member running.
  hasBegun_ = true;
  isFreeStack_ = true;
  isReadyToBegin_ = true;
  medal_ = MedalType::None;
  UpdateMedalModel();
  if (rig) rig->poses().DoPrestacked();
  SetLimbLayer(CheerLayers::kStacked);
}

void Cheerleader::OnSpawnedAsPrestacked(LevelRoot* root, MedalType medal) {
  levelRoot = root;
  isReadyToBegin_ = true;
  hasBegun_ = true;
  medal_ = medal;
  UpdateMedalModel();
  if (rig) rig->poses().DoPrestacked();
  SetLimbLayer(CheerLayers::kStacked);
}

void Cheerleader::TryBeginTrip() {
  // Setting hasBegun_ below makes this a one-time start; a second tap does not reach BeginTrip
  // again.
  if (!isReadyToBegin_ || hasBegun_) return;
  hasBegun_ = true;
  if (rig) rig->BeginTrip();
}

// The order matters: medal_ must be graded before UpdateMedalModel reads it, and the level is told
// last, when her pose, layer and medal are all in place. Without a level or quest tracker she gets
// no medal.
void Cheerleader::DoStack(StackLocator& locator) {
  if (rig) rig->poses().DoStack(locator.transform().position());
  SetLimbLayer(CheerLayers::kStacked);
  const LevelRoot* root = levelRoot.Get();
  medal_ = root && root->questTracker ? root->questTracker->GetMedal(flips()) : MedalType::None;
  UpdateMedalModel();
  if (LevelRoot* r = levelRoot.Get()) r->OnCheerStacked(*this);
}

void Cheerleader::DoStackCrash(float delay) {
  if (rig) rig->poses().DoStackCrash(delay);
}

void Cheerleader::OnThrownAway(TrackObject& to) {
  if (rig) rig->OnThrownAway(to);
}

// Reading the flag consumes it, so one tap answers one query; several taps before a read count as
// a single one.
bool Cheerleader::TakeUserTap() {
  if (!userTapped) return false;
  userTapped = false;
  return true;
}

// Unlike a tap, a hold is not consumed: each call asks the level for the present state.
bool Cheerleader::TakeUserHold() const {
  const LevelRoot* root = levelRoot.Get();
  return root && root->IsHolding();
}

void Cheerleader::OnDidAFlip(int newFlips) {
  if (LevelRoot* r = levelRoot.Get()) r->OnCheerDoingAFlip(*this, newFlips);
}

void Cheerleader::OnFlipConcluded(int newFlips) {
  if (newFlips <= 0) return;
  if (LevelRoot* r = levelRoot.Get()) r->OnCheerFlipConcluded(*this, newFlips);
}

// Takes the same closing steps as DoStack, but the medal is given rather than graded. The flips
// are looked up from the medal, so the rig gets a count that fits it, or 0 without a level.
// Lacking a stack locator, she is stacked where she is.
void Cheerleader::DebugStack(MedalType medal) {
  if (!rig || isFallen()) return;
  LevelRoot* root = levelRoot.Get();
  isReadyToBegin_ = hasBegun_ = true;
  const int flipsFor = root && root->level ? root->level->quest.GetFlips(medal) : 0;
  const engine::Vec3 at =
      root && root->stack().stackLocator ? root->stack().stackLocator->transform().position() : transform().position();
  rig->poses().DebugStack(flipsFor, at);
  SetLimbLayer(CheerLayers::kStacked);
  medal_ = medal;
  UpdateMedalModel();
  if (root) root->OnCheerStacked(*this);
}

void Cheerleader::OnFallen() {
  hasCrashed_ = false;
  if (LevelRoot* r = levelRoot.Get()) r->OnCheerFallen(*this);
}

// Call it after each change of medal_. The old model goes first, so a medal with no template, or a
// missing locator, leaves her with none rather than with the previous one.
void Cheerleader::UpdateMedalModel() {
  if (engine::GameObject* old = medalModel_.Get()) engine::Destroy(old);
  medalModel_.Reset();
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || !medalLocator) return;
  const std::string name = PrefabResources::Find(prefabs->medalPrefabs, medal_);
  if (name.empty()) return;
  if (engine::GameObject* model = engine::Instantiate(name, medalLocator.Get())) {
    // The identity local transform puts the model exactly on the locator, whatever offset its
    // template carries.
    model->transform().SetLocalPosition(engine::Vec3(0));
    model->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    model->transform().SetLocalScale(engine::Vec3(1));
    medalModel_ = model;
  }
}

// Changes the limb objects only; the layer of her own object stays as it was.
void Cheerleader::SetLimbLayer(int layer) {
  for (const auto& part : bodyparts()) {
    if (part) part->gameObject().layer = layer;
  }
}

// ---- effects ----

void Cheerleader::DoThumpGroundEffect(std::optional<engine::Vec3> position) {
  const LevelRoot* root = levelRoot.Get();
  const LevelMap* map = root ? root->map.Get() : nullptr;
  // A map can only come from a level, so past this test root is known to be non-null.
  if (!map || map->groundDustThumpFX.empty()) return;
  if (engine::GameObject* fx = engine::Instantiate(map->groundDustThumpFX, root->fxParent.Get())) {
    const engine::Transform& r = rig && rig->root ? *rig->root : transform();
    fx->transform().SetPosition(position ? *position : r.position());
  }
}

// Only grades above Bad reach the level and show an effect, but each graded jump is logged, Bad
// included. A jump with no entry does nothing at all.
void Cheerleader::OnJumpReward(float jump, const std::optional<ActionRewardConfig::JumpActionEntry>& entry) {
  if (!entry) return;
  using Result = ActionRewardConfig::JumpActionResult;
  LevelRoot* root = levelRoot.Get();
  if (entry->result > Result::Bad) {
    if (root) root->OnCheerJumpRewarded(*this, *entry);
    const PrefabResources* prefabs = PrefabResources::Instance();
    const std::string fx = prefabs ? PrefabResources::Find(prefabs->jumpFXs, entry->result) : std::string();
    const CheerBodypart* h = hip();
    if (!fx.empty() && h && root) {
      if (engine::GameObject* go = engine::Instantiate(fx, root->fxParent.Get())) {
        engine::Vec3 at = h->transform().position();
        // The effect takes the hip's x and z but is set at height 0, so it does not float at the
        // height she has reached.
        at.y = 0;
        go->transform().SetPosition(at);
      }
    }
  }
  char value[32];
  // Three decimals, so 1.5 is logged as "1.500"; snprintf cuts a longer text to the buffer.
  std::snprintf(value, sizeof value, "%.3f", static_cast<double>(jump));
  engine::Log::Info(std::string("Jump ") + value + " - " + std::string(engine::EnumToName(entry->result)));
}

void Cheerleader::RunTouchGround() {
  DoThumpGroundEffect();
  if (SoundController* s = SoundController::Current()) s->PlayFootstep();
}

// Dust needs the map's template, a Spine2 limb and the chest locator; the crash sound plays even
// when one of them is absent.
void Cheerleader::DoFallFrontEffect() {
  const LevelRoot* root = levelRoot.Get();
  const LevelMap* map = root ? root->map.Get() : nullptr;
  QuorvinExtra::Bodypart* chest = nullptr;
  for (const auto& part : bodyparts()) {
    if (part && part->partName == QuorvinExtra::PartName::Spine2) {
      chest = part.Get();
      break;
    }
  }
  if (map && !map->groundDustSlideFX.empty() && chest && chestFrontLocator) {
    if (engine::GameObject* fx = engine::Instantiate(map->groundDustSlideFX, root->fxParent.Get())) {
      fx->transform().SetPosition(chestFrontLocator->position());
      auto* follower = fx->AddComponent<QuorvinExtra::DummyBehaviour>();
      engine::Ref<engine::GameObject> fxRef = fx;
      engine::Ref<QuorvinExtra::Bodypart> chestRef = chest;
      engine::Ref<engine::Transform> locator = chestFrontLocator;
      // The handles are passed as parameters, not captured: parameters are copied into the
      // coroutine's frame, while captures would die with the temporary lambda at the end of this
      // statement. Running on the effect's own component, the loop moves the dust with the locator
      // each frame and ends once the effect, chest or locator is gone.
      follower->StartRoutine([](engine::Ref<engine::GameObject> f, engine::Ref<QuorvinExtra::Bodypart> c,
                                engine::Ref<engine::Transform> l) -> engine::Routine {
        while (f && c && l) {
          f->transform().SetPosition(l->position());
          co_await engine::Wait::NextFrame();
        }
      }(fxRef, chestRef, locator));
    }
  }
  if (SoundController* s = SoundController::Current()) s->PlayCrash();
}

// The head and crash facts hold if one contact in the history shows them, whereas missedSwingBar
// looks only at the latest contact whose object still exists. A skipped bar followed by a
// trampoline hit is therefore not a missed bar.
std::optional<FallFacts> Cheerleader::GetFallFacts() const {
  const LevelRoot* root = levelRoot.Get();
  if (!root) return std::nullopt;
  FallFacts facts;
  facts.levelIndex = root->levelIndex;
  const CollisionHistoryData* lastHit = nullptr;
  for (const CollisionHistoryData& h : contacts_.collisionHistories()) {
    const CheerBodypart* part = h.bodypart.Get();
    if (part && part->type() == QuorvinExtra::PartType::Head && dynamic_cast<const Trampoline*>(h.hitObject.Get())) {
      facts.headOnTrampoline = true;
    }
    facts.crashed = facts.crashed || h.isCrash;
    if (h.hitObject) lastHit = &h;
  }
  facts.missedSwingBar = lastHit && lastHit->isSkipped && dynamic_cast<const SwingBar*>(lastHit->hitObject.Get());
  return facts;
}
