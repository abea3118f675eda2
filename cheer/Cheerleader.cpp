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
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Level.h"
#include "game/LevelEvents.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"
#include "game/StackLocator.h"
#include "objects/EdibleObject.h"
#include "objects/FakeGround.h"
#include "objects/Ground.h"
#include "objects/SwingBar.h"
#include "objects/TrackObject.h"
#include "objects/Trampoline.h"
#include "services/SoundController.h"
#include "toolkit/AnimatorWrapper.h"
#include "toolkit/DummyBehaviour.h"
#include "toolkit/ragdoll/Doll.h"
#include "toolkit/ragdoll/PartNameUtils.h"

using QuorvinExtra::PartType;

namespace {

// The component of type T on `go` or one of its ancestors.
template <class T>
T* FindUp(engine::GameObject* go) {
  return go ? go->GetComponentInParent<T>(true) : nullptr;
}

}  // namespace

void Cheerleader::Describe(engine::FieldList<Cheerleader>& f) {
  f.Add("rig", &Cheerleader::rig)
      .Add("skinMR", &Cheerleader::skinMR)
      .Add("refRoot", &Cheerleader::refRoot)
      .Add("medalLocator", &Cheerleader::medalLocator)
      .Add("chestFrontLocator", &Cheerleader::chestFrontLocator)
      .Add("hipForwardLocator", &Cheerleader::hipForwardLocator)
      .Add("hatLocator", &Cheerleader::hatLocator);
}

bool Cheerleader::skipPhysics() const {
  const CheerRig::State s = rigState();
  return s == CheerRig::State::Idle || s == CheerRig::State::Running;
}
bool Cheerleader::isFallen() const { return rigState() == CheerRig::State::Fallen; }
bool Cheerleader::isStacked() const { return rigState() == CheerRig::State::Stacked; }
CheerRig::State Cheerleader::rigState() const { return rig ? rig->currentState() : CheerRig::State::Idle; }
int Cheerleader::flips() const { return rig ? static_cast<int>(std::trunc(rig->flips())) : 0; }
engine::Vec3 Cheerleader::positionForCamera() const {
  return rig ? rig->GetPositionForCamera() : transform().position();
}
engine::Vec3 Cheerleader::velocityForCamera() const { return rig ? rig->GetVelocityForCamera() : engine::Vec3(0); }

const std::vector<engine::Ref<QuorvinExtra::Bodypart>>& Cheerleader::bodyparts() const {
  static const std::vector<engine::Ref<QuorvinExtra::Bodypart>> kNone;
  return rig && rig->doll ? rig->doll->bodyparts : kNone;
}

CheerBodypart* Cheerleader::hip() const {
  if (!rig || !rig->doll) return nullptr;
  return dynamic_cast<CheerBodypart*>(rig->doll->hip.Get());
}

void Cheerleader::OnSpawned() {
  isReadyToBegin_ = false;
  collisionHistories_.clear();
  StartRoutine(WaitForSpawn());
}

engine::Routine Cheerleader::WaitForSpawn() {
  co_await engine::Wait::Until([this] {
    const engine::Animator* a = rig && rig->anim ? rig->anim->animator.Get() : nullptr;
    return !a || a->normalizedTime() >= 0.9f;
  });
  isReadyToBegin_ = true;
}

void Cheerleader::OnSpawnedAsFreeStack(LevelRoot* root) {
  levelRoot = root;
  hasBegun_ = true;
  isFreeStack_ = true;
  isReadyToBegin_ = true;
  medal_ = MedalType::None;
  UpdateMedalModel();
  if (rig) rig->DoPrestacked();
  SetLimbLayer(CheerLayers::kStacked);
}

void Cheerleader::OnSpawnedAsPrestacked(LevelRoot* root, MedalType medal) {
  levelRoot = root;
  isReadyToBegin_ = true;
  hasBegun_ = true;
  medal_ = medal;
  UpdateMedalModel();
  if (rig) rig->DoPrestacked();
  SetLimbLayer(CheerLayers::kStacked);
}

void Cheerleader::TryBeginTrip() {
  if (!isReadyToBegin_ || hasBegun_) return;
  hasBegun_ = true;
  if (rig) rig->BeginTrip();
}

void Cheerleader::DoStack(StackLocator& locator) {
  if (rig) rig->DoStack(locator.transform().position());
  SetLimbLayer(CheerLayers::kStacked);
  const LevelRoot* root = levelRoot.Get();
  medal_ = root && root->questTracker ? root->questTracker->GetMedal(flips()) : MedalType::None;
  UpdateMedalModel();
  if (LevelRoot* r = levelRoot.Get()) r->OnCheerStacked(*this);
}

void Cheerleader::DoStackCrash(float delay) {
  if (rig) rig->DoStackCrash(delay);
}

void Cheerleader::OnThrownAway(TrackObject& to) {
  if (rig) rig->OnThrownAway(to);
}

bool Cheerleader::TakeUserTap() {
  if (!userTapped) return false;
  userTapped = false;
  return true;
}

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

void Cheerleader::DebugStack(MedalType medal) {
  if (!rig || isFallen()) return;
  LevelRoot* root = levelRoot.Get();
  isReadyToBegin_ = hasBegun_ = true;
  const int flipsFor = root && root->level ? root->level->quest.GetFlips(medal) : 0;
  const engine::Vec3 at =
      root && root->stackLocator ? root->stackLocator->transform().position() : transform().position();
  rig->DebugStack(flipsFor, at);
  SetLimbLayer(CheerLayers::kStacked);
  medal_ = medal;
  UpdateMedalModel();
  if (root) root->OnCheerStacked(*this);
}

void Cheerleader::OnFallen() {
  hasCrashed_ = false;
  if (LevelRoot* r = levelRoot.Get()) r->OnCheerFallen(*this);
}

void Cheerleader::UpdateMedalModel() {
  if (engine::GameObject* old = medalModel_.Get()) engine::Destroy(old);
  medalModel_.Reset();
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || !medalLocator) return;
  const std::string name = PrefabResources::Find(prefabs->medalPrefabs, medal_);
  if (name.empty()) return;
  if (engine::GameObject* model = engine::Instantiate(name, medalLocator.Get())) {
    model->transform().SetLocalPosition(engine::Vec3(0));
    model->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    model->transform().SetLocalScale(engine::Vec3(1));
    medalModel_ = model;
  }
}

Cheerleader::CollisionHistoryData Cheerleader::Entry(CheerBodypart& part) const {
  CollisionHistoryData h;
  h.bodypart = &part;
  h.rigState = rigState();
  return h;
}

void Cheerleader::AddHistory(CollisionHistoryData entry) { collisionHistories_.push_back(std::move(entry)); }

void Cheerleader::SetLimbLayer(int layer) {
  for (const auto& part : bodyparts()) {
    if (part) part->gameObject().layer = layer;
  }
}

// ---- contact rules ----

void Cheerleader::OnBodypartCollision(CheerBodypart& part, const engine::Collision& collision) {
  if (!hasBegun_) return;
  const CheerRig::State s = rigState();
  if (s == CheerRig::State::Idle || s == CheerRig::State::Running || s == CheerRig::State::Stacked) return;
  if (const LevelRoot* root = levelRoot.Get(); root && root->isCrashed()) return;
  if (s == CheerRig::State::Flipping && rig && rig->flipSecured()) FlippingContact(part, collision);
  // Read again: a fall just now still lets her crash into the stack.
  const CheerRig::State now = rigState();
  if (now == CheerRig::State::Fallen || now == CheerRig::State::Flipping) CrashContact(part, collision);
}

bool Cheerleader::FlippingContact(CheerBodypart& part, const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (part.type() != PartType::Arms) {
    engine::Component* ground = FindUp<Ground>(other);
    if (!ground) ground = FindUp<FakeGround>(other);
    if (ground) {
      CollisionHistoryData h = Entry(part);
      h.groundObject = ground;
      h.isFall = true;
      AddHistory(std::move(h));
      if (collision.contactCount() > 0) {
        DoThumpGroundEffect(collision.GetContact(0).point);
      } else {
        DoThumpGroundEffect();
      }
      if (rig) rig->OnFlipBroken();
      OnFallen();
      return true;
    }
  }
  TrackObject* track = FindUp<TrackObject>(other);
  if (!track || track == lastJumpedIn.Get()) return false;
  CollisionHistoryData h = Entry(part);
  h.hitObject = track;
  if (track->SkipCollisionFrom(part)) {
    h.isSkipped = true;
    AddHistory(std::move(h));
    return false;
  }
  lastJumpedIn = track;
  if (track->AllowJumpInFrom(part)) {
    AddHistory(std::move(h));
    if (rig) {
      rig->ConcludeFlipJump();
      rig->OnJumpIn(*track);
    }
    track->OnJumpIn(*this);
    return true;
  }
  h.isFall = true;
  AddHistory(std::move(h));
  track->OnBadJumpIn(*this);
  if (rig) rig->OnFlipBroken();
  OnFallen();
  return true;
}

bool Cheerleader::CrashContact(CheerBodypart& part, const engine::Collision& collision) {
  if (hasCrashed_) return false;
  Cheerleader* other = FindUp<Cheerleader>(collision.gameObject());
  if (!other || other == this || !other->isStacked()) return false;
  hasCrashed_ = true;
  CollisionHistoryData h = Entry(part);
  h.hitObject = other;
  h.isCrash = true;
  AddHistory(std::move(h));
  if (LevelRoot* r = levelRoot.Get()) r->OnCheerStackCrash(*this, *other);
  return true;
}

void Cheerleader::OnBodypartTrigger(CheerBodypart& part, engine::Collider& collider) {
  if (!hasBegun_) return;
  if (rigState() != CheerRig::State::Stacked && EdibleTest(part, collider)) return;
  if (rigState() == CheerRig::State::Flipping && rig && rig->flipSecured()) StackTest(part, collider);
}

bool Cheerleader::EdibleTest(CheerBodypart& part, engine::Collider& collider) {
  EdibleObject* edible = FindUp<EdibleObject>(&collider.gameObject());
  if (!edible || edible->IsEaten()) return false;
  CollisionHistoryData h = Entry(part);
  h.hitObject = edible;
  AddHistory(std::move(h));
  LevelEvents::Of().cheerAte.Invoke(*this, *edible);
  return true;
}

void Cheerleader::StackTest(CheerBodypart& part, engine::Collider& collider) {
  const LevelRoot* root = levelRoot.Get();
  const bool bonus = root && root->levelType == Level::Type::Bonus;
  engine::Vec3 facing = hipForwardLocator ? hipForwardLocator->forward() : transform().forward();
  facing.x = 0;
  const float angle = engine::math::SignedAngle(engine::Vec3(0, 0, 1), facing, engine::Vec3(1, 0, 0));
  if (!AcceptsLanding(root ? root->levelIndex : 0, bonus, angle, rig ? rig->flipCurlRatio() : 0, part.type())) return;
  StackLocator* locator = FindUp<StackLocator>(&collider.gameObject());
  if (!locator) return;
  CollisionHistoryData h = Entry(part);
  h.isStack = true;
  AddHistory(std::move(h));
  if (rig) rig->ConcludeFlipJump();
  DoStack(*locator);
}

bool Cheerleader::AcceptsLanding(int levelIndex, bool bonus, float angle, float curlRatio, PartType group) {
  if (bonus) return true;
  const float upper = levelIndex >= 3 ? 40.0f : 55.0f;
  const float lower = levelIndex >= 3 ? -35.0f : -45.0f;
  if (angle > upper) return false;
  if (angle + curlRatio * 15 < lower) return false;
  return levelIndex == 0 || group == PartType::Legs;
}

// ---- effects ----

void Cheerleader::DoThumpGroundEffect(std::optional<engine::Vec3> position) {
  const LevelRoot* root = levelRoot.Get();
  const LevelMap* map = root ? root->map.Get() : nullptr;
  if (!map || map->groundDustThumpFX.empty()) return;
  if (engine::GameObject* fx = engine::Instantiate(map->groundDustThumpFX, root->fxParent.Get())) {
    const engine::Transform& r = rig && rig->root ? *rig->root : transform();
    fx->transform().SetPosition(position ? *position : r.position());
  }
}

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
        at.y = 0;
        go->transform().SetPosition(at);
      }
    }
  }
  char value[32];
  std::snprintf(value, sizeof value, "%.3f", static_cast<double>(jump));
  engine::Log::Info(std::string("Jump ") + value + " - " + std::string(engine::EnumToName(entry->result)));
}

void Cheerleader::RunTouchGround() {
  DoThumpGroundEffect();
  if (SoundController* s = SoundController::Current()) s->PlayFootstep();
}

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

std::optional<FallFacts> Cheerleader::GetFallFacts() const {
  const LevelRoot* root = levelRoot.Get();
  if (!root) return std::nullopt;
  FallFacts facts;
  facts.levelIndex = root->levelIndex;
  const CollisionHistoryData* lastHit = nullptr;
  for (const CollisionHistoryData& h : collisionHistories_) {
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
