/*
 * Runs one level from set-up to the win show. SetupLevel comes first and stores the level, its map
 * and the locator; SetupDynamics then rebuilds the checkpoint stack, and StartPlaying spawns the
 * player's first cheerleader. Taps reach the current cheerleader through OnTap, and the OnCheer
 * handlers take in how she fared. A landing appends her to stackedCheerleaders, whose size picks
 * the next slot and whose members yield the medals, coins and analytics. Outcomes are announced
 * through LevelEvents; the landing handler does not itself start the next round.
 */
#include "game/LevelRoot.h"

#include <algorithm>

#include <map>

#include "cheer/CheerLayers.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/GamePrefs.h"
#include "game/LevelEvents.h"
#include "game/LevelMap.h"
#include "game/PrefabResources.h"
#include "game/StackLocator.h"
#include "objects/Coin.h"
#include "objects/LevelCollectibles.h"
#include "scoring/ActionRewardConfig.h"
#include "scoring/CoinConfig.h"
#include "services/SoundController.h"
#include "services/VibrateController.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/anim/ParticlesWrapper.h"

// A non-null level doubles as the "already set up" flag. A call refused for a null level therefore
// leaves the root free for a later call, while a call whose map cannot be instantiated still
// counts as the set-up.
void LevelRoot::SetupLevel(int lvli, const Level* lvl, Level::Type type) {
  if (level) {
    engine::Log::Warning("LevelRoot is already setup. Why setup again? Skipping...");
    return;
  }
  if (!lvl) {
    engine::Log::Error("LevelRoot.SetupLevel: no level given; nothing set up");
    return;
  }
  CheerLayers::Apply();
  // The level data goes in before the map is instantiated, so the map's OnSpawned can already read
  // it through its root.
  levelIndex = lvli;
  levelType = type;
  level = lvl;
  gameObject().SetName("Level " + std::to_string(lvli + 1) + " - " + std::string(engine::EnumToName(type)) + " - " +
                       lvl->assetName());

  if (engine::GameObject* mapObject = engine::Instantiate(lvl->map, &transform())) {
    mapObject->transform().SetLocalPosition(engine::Vec3(0));
    if (LevelMap* m = mapObject->GetComponent<LevelMap>()) {
      map = m;
      m->OnSpawnedInRoot(this);
      cachedCoins = LevelCollectibles::CacheCoins(*m);
    } else {
      engine::Log::Error("Level map template '" + lvl->map + "' has no LevelMap component");
    }
  }

  const PrefabResources* prefabs = PrefabResources::Instance();
  if (prefabs && !prefabs->stackLocatorPrefab.empty()) {
    if (engine::GameObject* locator = engine::Instantiate(prefabs->stackLocatorPrefab, &transform())) {
      stackLocator = locator->GetComponent<StackLocator>();
    }
  }
  stackedCheerleaders.clear();
}

// The clamp matters while the free-stack members are still being placed: with 3 of them due and 2
// standing, the difference is -1 and the result is 0. Checkpoint members count as the player's, so
// 5 standing with 2 free gives 3.
int LevelRoot::userStackedCount() const {
  return level ? std::max(0, stackedCount() - level->freeStackCount()) : std::max(0, stackedCount());
}

// Slots are numbered from 0, so the current count is the index of the next free one: with 4
// standing, slot 4 is the fifth place. Without a map or a stack config the root's own position is
// returned.
engine::Vec3 LevelRoot::GetCurrentStackPosition() const {
  const LevelMap* m = map.Get();
  const StackConfigItem* stack = level ? level->stackConfigItem.Get() : nullptr;
  if (!m || !stack) return transform().position();
  return m->GetStackPosition(*stack, stackedCount());
}

void LevelRoot::UpdateStackLocator() {
  StackLocator* locator = stackLocator.Get();
  const StackConfigItem* stack = level ? level->stackConfigItem.Get() : nullptr;
  // Without a stack config the marker keeps its last position and visibility.
  if (!locator || !stack) return;
  locator->transform().SetPosition(GetCurrentStackPosition());
  locator->Show(stackedCount() <= stack->Count());
}

// Members whose object is gone are skipped, so the list can be shorter than userStackedCount(),
// which goes by the size of the stack list.
std::vector<MedalType> LevelRoot::GetStackedMedals() const {
  std::vector<MedalType> medals;
  for (const auto& ref : stackedCheerleaders) {
    const Cheerleader* c = ref.Get();
    if (c && !c->isFreeStack()) medals.push_back(c->medal());
  }
  return medals;
}

int LevelRoot::CalculateLevelCoinReward() const {
  const CoinConfig* coins = CoinConfig::Instance();
  return coins ? coins->CalculateMedalRewards(GetStackedMedals(), levelIndex, levelType) : 0;
}

// levelIndex is 0-based, but the record counts levels from 1. The score is the sum of the medals'
// numeric enum values, so renumbering MedalType changes the reported scores.
QuorvinExtra::AnalyticsLevelData LevelRoot::GetAnalyticsLevelData() const {
  QuorvinExtra::AnalyticsLevelData record;
  record.level = levelIndex + 1;
  const std::vector<MedalType> medals = GetStackedMedals();
  std::string names;
  int score = 0;
  for (MedalType m : medals) {
    // The comma goes in before every name but the first, so there is no trailing separator and an
    // empty stack gives an empty string.
    if (!names.empty()) names += ",";
    names += std::string(engine::EnumToName(m));
    score += static_cast<int>(m);
  }
  const std::string type(engine::EnumToName(levelType));
  record.data["type"] = type;
  record.data["stacked-count"] = userStackedCount();
  record.data["stacked-medals"] = names;
  record.data["stacked-score"] = score;
  record.data["coin-eat-ratio"] = LevelCollectibles::CoinEatRatio(gameObject());
  record.SetGAProgression(type, std::to_string(levelIndex + 1), "unused", score);
  return record;
}

bool LevelRoot::isCrashed() const {
  const Cheerleader* c = currentCheerleader.Get();
  return c && c->hasCrashed();
}

void LevelRoot::SetupDynamics() {
  if (engine::Transform* p = cheerleaderParent.Get()) QuorvinExtra::ObjectExtensions::ClearChildren(*p);
  if (engine::Transform* p = fxParent.Get()) QuorvinExtra::ObjectExtensions::ClearChildren(*p);
  // Must be empty before PrebuildStacked, which takes each slot from the list's size: 5 leftover
  // entries would make the rebuilt stack start at slot 5.
  stackedCheerleaders.clear();
  currentCheerleader.Reset();

  if (engine::GameObject* ring = jumpRing_.Get()) engine::Destroy(ring);
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (prefabs && !prefabs->jumpRingPrefab.empty()) {
    if (engine::GameObject* ring = engine::Instantiate(prefabs->jumpRingPrefab, fxParent.Get())) {
      jumpRing_ = ring;
      // The ring hangs under fxParent, not under the map, so it is handed its root here and not by
      // the map's OnSpawned.
      if (LevelObject* lo = ring->GetComponent<LevelObject>()) lo->OnSpawnedInRoot(this);
    }
  }
  RefreshEdibles();
  // Input stays off until StartReady or SkipRoutine turns it on again.
  isReady = false;
  if (level) questTracker.emplace(level->quest);
  // The locator is placed after the rebuild because its slot depends on how many members were
  // restored.
  PrebuildStacked(GamePrefs::LastPlayedStacked());
  UpdateStackLocator();
}

void LevelRoot::RefreshEdibles() { LevelCollectibles::Refresh(gameObject()); }

// Returns an instance that has not been told about its level yet: the caller must follow up with
// the spawn call that fits its role (OnSpawned, OnSpawnedAsFreeStack or OnSpawnedAsPrestacked).
// Null means there is no template, or the template lacks the component.
Cheerleader* LevelRoot::SpawnCheerleader(const engine::Vec3& localPosition) {
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || prefabs->cheerleaderPrefab.empty()) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefabs->cheerleaderPrefab, cheerleaderParent.Get());
  if (!go) return nullptr;
  go->transform().SetLocalPosition(localPosition);
  Cheerleader* cheer = go->GetComponent<Cheerleader>();
  if (!cheer) {
    engine::Log::Error("Cheerleader template '" + prefabs->cheerleaderPrefab + "' has no Cheerleader component");
    // Removed at once, so a failed spawn leaves no stray object under cheerleaderParent.
    engine::DestroyImmediate(go);
  }
  return cheer;
}

// Free-stack members go in first and take the lowest slots, then the checkpoint medals follow in
// their stored order. Each push_back moves GetCurrentStackPosition on to the next slot, so
// spawning and pushing must alternate.
void LevelRoot::PrebuildStacked(const std::vector<MedalType>& medals) {
  if (levelType == Level::Type::Bonus || !level) return;
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || prefabs->cheerleaderPrefab.empty()) return;
  for (int i = 0; i < level->freeStackCount(); ++i) {
    Cheerleader* c = SpawnCheerleader(GetCurrentStackPosition());
    if (!c) return;
    c->OnSpawnedAsFreeStack(this);
    stackedCheerleaders.push_back(c);
  }
  const StackConfigItem* stack = level->stackConfigItem.Get();
  // Without a stack config the count is 0 and the loop below stops before its first spawn.
  const int slots = stack ? stack->Count() : 0;
  // With 10 slots and 3 free-stack members, at most 6 medals are restored (9 standing); any
  // further medals are dropped.
  for (MedalType medal : medals) {
    // One slot always stays for the player.
    if (stackedCount() >= slots - 1) break;
    Cheerleader* c = SpawnCheerleader(GetCurrentStackPosition());
    if (!c) return;
    c->OnSpawnedAsPrestacked(this, medal);
    stackedCheerleaders.push_back(c);
  }
}

void LevelRoot::StartPlaying() {
  CreateNextCheerleader();
  // Readiness comes one frame later, so a tap handled in the same frame as this call does not
  // start the run.
  StartRoutine(StartReady());
}

engine::Routine LevelRoot::StartReady() {
  co_await engine::Wait::NextFrame();
  isReady = true;
}

void LevelRoot::CreateNextCheerleader() {
  // Read before currentCheerleader is replaced below; afterwards the first cheerleader could not
  // be told from a later one.
  const bool hadOne = static_cast<bool>(currentCheerleader);
  Cheerleader* cheer = map ? SpawnCheerleader(map->localStart) : nullptr;
  if (!cheer) {
    engine::Log::Error("LevelRoot: no cheerleader could be spawned (PrefabResources.cheerleaderPrefab)");
    // On failure the previous currentCheerleader stays in place and no event is raised.
    return;
  }
  // Set before OnSpawned, which may need the root.
  cheer->levelRoot = this;
  cheer->OnSpawned();
  currentCheerleader = cheer;
  // Flips are counted per cheerleader, so the count must not carry over from the last one.
  if (questTracker) questTracker->Reset();
  // OnCheerStacked does not move the marker; it advances here, once the next cheerleader exists.
  UpdateStackLocator();
  RefreshEdibles();
  if (map) map->OnNewCheer();
  // The camera frames the first cheerleader of a level at once and glides to later ones.
  LevelEvents& events = LevelEvents::Of();
  events.cheerFramed.Invoke(*cheer, !hadOne);
  events.cheerCreated.Invoke(*this, *cheer, !hadOne);
}

// Clearing the reference makes CreateNextCheerleader treat the replacement as the first one, so
// the camera cuts to her instead of gliding. The stack is left as it is.
void LevelRoot::ManualReplay() {
  if (Cheerleader* c = currentCheerleader.Get()) engine::DestroyImmediate(&c->gameObject());
  currentCheerleader.Reset();
  CreateNextCheerleader();
}

// The first tap only starts the run and is not also passed on as a tap in the run; later taps go
// to OnUserTap.
void LevelRoot::OnTap() {
  Cheerleader* c = currentCheerleader.Get();
  if (!isReady || !c) return;
  if (c->hasBegun()) {
    c->OnUserTap();
    return;
  }
  c->TryBeginTrip();
  // Asked again because TryBeginTrip may decline; cheerBegan is raised only when this tap really
  // started her.
  if (c->hasBegun()) {
    LevelEvents::Of().cheerBegan.Invoke(*this, *c);
  }
}

bool LevelRoot::IsHolding() const {
  return isReady && LevelEvents::Of().PlayerHolding();
}

void LevelRoot::Update() {
  Cheerleader* cheer = currentCheerleader.Get();
  // The win sequence and the skip routine frame the camera themselves, so the per-frame framing
  // pauses for them.
  if (!cheer || isWinAnimating || isAutoStackAnimating) return;
  LevelEvents::Of().cheerFramed.Invoke(*cheer, false);
  if (levelType == Level::Type::Bonus) LevelCollectibles::FlyPassedCoins(*this);
}

float LevelRoot::GetCurrentCameraExtraFactor() const {
  const Cheerleader* c = currentCheerleader.Get();
  if (isAutoStackAnimating || !c || !c->rig) return 0;
  // Compares by enum order, so states up to and including Running must keep lower values than the
  // ones that follow. In those states the factor falls as the run advances: a run ratio of 0.25
  // gives 0.75.
  if (static_cast<int>(c->rigState()) > static_cast<int>(CheerRig::State::Running)) return 0;
  return 1 - c->rig->runRatio();
}

void LevelRoot::OnCheerJumpRewarded(Cheerleader& cheer, const ActionRewardConfig::JumpActionEntry& entry) {
  LevelEvents::Of().jumpRewarded.Invoke(cheer, entry);
}

// One sound and one vibration per call, even when newFlips is greater than 1.
void LevelRoot::OnCheerDoingAFlip(Cheerleader& cheer, int newFlips) {
  LevelEvents::Of().flipping.Invoke(cheer, newFlips);
  if (SoundController* s = SoundController::Current()) s->PlayFlipOne();
  VibrateController::VibrateFlip();
}

void LevelRoot::OnCheerFlipConcluded(Cheerleader& cheer, int) {
  const ActionRewardConfig* config = ActionRewardConfig::Instance();
  if (!config || !level) return;
  // Graded on her total flips, not on the new ones alone. The entry may be empty and the event is
  // still raised, so listeners must check it.
  std::optional<ActionRewardConfig::FlipActionEntry> entry = config->GetFlipEntry(cheer.flips(), *level);
  LevelEvents::Of().flipConcluded.Invoke(cheer, entry);
}

void LevelRoot::OnCheerStacked(Cheerleader& cheer) {
  if (questTracker) questTracker->flipped += cheer.flips();
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (prefabs && !prefabs->stackFX.empty() && stackLocator) {
    if (engine::GameObject* fx = engine::Instantiate(prefabs->stackFX, fxParent.Get())) {
      // The marker still stands on the slot she has just taken, which makes it the place for the
      // effect.
      fx->transform().SetPosition(stackLocator->transform().position());
    }
  }
  // Added before the events go out, so listeners that read the stack's count, medals or coin
  // reward already find her included.
  stackedCheerleaders.push_back(&cheer);
  CheerOutcomes().Invoke(*this, cheer, CheerOutcome::Stacked);
  LevelEvents::Of().cheerStacked.Invoke(*this, cheer);
  if (levelType == Level::Type::Bonus) LevelCollectibles::PayTargetChest(*this, cheer);
}

void LevelRoot::OnCheerFallen(Cheerleader& cheer) {
  CheerOutcomes().Invoke(*this, cheer, CheerOutcome::Fallen);
  LevelEvents::Of().cheerLost.Invoke(*this, cheer);
}

void LevelRoot::OnCheerStackCrash(Cheerleader& crasher, Cheerleader&) {
  CheerOutcomes().Invoke(*this, crasher, CheerOutcome::Crashed);
  crasher.DoStackCrash(0);
  // Layers by height, the highest first: each layer falls a quarter second after the one above it.
  std::map<float, std::vector<Cheerleader*>, std::greater<>> layers;
  // Members share a layer only when their local y is exactly equal. Heights 2, 1 and 0 give delays
  // of 0, 0.25 and 0.5 seconds.
  for (const auto& ref : stackedCheerleaders) {
    if (Cheerleader* c = ref.Get()) layers[c->transform().localPosition().y].push_back(c);
  }
  int k = 0;
  for (auto& [y, members] : layers) {
    for (Cheerleader* c : members) c->DoStackCrash(static_cast<float>(k) * 0.25f);
    ++k;
  }
  if (StackLocator* locator = stackLocator.Get()) locator->Show(false);
  // Told last: the loss stops the level, and the collapse above is already under way.
  LevelEvents::Of().cheerLost.Invoke(*this, crasher);
}

void LevelRoot::FreeStackFromAds() {
  SetupDynamics();
  StartRoutine(SkipRoutine());
}

engine::Routine LevelRoot::SkipRoutine() {
  // Holds off Update's framing and sets the camera's extra factor to 0 until the routine ends.
  isAutoStackAnimating = true;
  // A Ref rather than a raw pointer, because she may be destroyed while the routine waits.
  engine::Ref<Cheerleader> skipped;
  if (Cheerleader* c = SpawnCheerleader(GetCurrentStackPosition())) {
    c->OnSpawnedAsPrestacked(this, MedalType::None);
    if (StackLocator* locator = stackLocator.Get()) c->DoStack(*locator);
    skipped = c;
  }
  co_await engine::Wait::NextFrame();
  if (Cheerleader* c = skipped.Get()) LevelEvents::Of().cheerFramed.Invoke(*c, true);
  co_await engine::Wait::Seconds(1);
  isReady = true;
  isAutoStackAnimating = false;
}

// The sequence runs 0.75 s pulling out, 0.55 s moving in and 1.5 s holding, 2.8 s in total, and
// then calls onComplete.
void LevelRoot::DoWinAnimation(std::function<void()> onComplete) {
  if (StackLocator* locator = stackLocator.Get()) locator->Show(false);
  engine::Bounds bounds;
  bool any = false;
  for (const auto& ref : stackedCheerleaders) {
    const Cheerleader* c = ref.Get();
    const engine::SkinnedMeshRenderer* body = c ? c->skinMR.Get() : nullptr;
    if (!body || !body->isActiveAndEnabled()) continue;
    const engine::Bounds b = body->worldBounds();
    if (any) {
      // The first body's box replaces the default one instead of joining it; otherwise the default
      // box would distort the centre the camera aims at.
      bounds.Encapsulate(b);
    } else {
      bounds = b;
      any = true;
    }
  }
  isWinAnimating = true;

  // Ends an earlier win sequence of this root, so two of them never drive the camera at once.
  engine::Tweens::Kill(engine::TweenId(this, "win"));
  engine::Sequence seq = engine::Tweens::NewSequence();
  seq.SetId(engine::TweenId(this, "win"));

  // Normalized, this is about (-0.97, -0.24, 0), so backing off 16 units puts the far point about
  // 15.5 along x and 3.9 above the focus; the near point at 9 units is about 8.7 and 2.2.
  const engine::Vec3 dir = glm::normalize(engine::Vec3(-1, -0.25f, 0));
  const engine::Vec3 focus = bounds.center + engine::Vec3(0, 0.35f, 0);
  const engine::Vec3 far = focus - 16.0f * dir;
  const engine::Vec3 nearPos = focus - 9.0f * dir;
  engine::Vec3 look = engine::math::Euler(engine::math::FromToRotation(engine::Vec3(0, 0, 1), dir));
  // The shortest turn between two directions can include roll; zeroing z keeps the horizon level.
  look.z = 0;
  constexpr float t1 = 0.75f;
  constexpr float t2 = 0.55f;

  // The camera's owner stops its own moves and may hand in its camera.
  LevelEvents::WinStage stage{engine::Camera::main()};
  LevelEvents::Of().winStarted.Invoke(*this, stage);
  // Read after the event, since a listener may have swapped the camera. With no camera, plain
  // intervals take the place of the moves and the timing stays the same.
  engine::Camera* camera = stage.camera;
  // The callbacks run later, possibly after the root is destroyed, so they hold a Ref and check it
  // first.
  engine::Ref<LevelRoot> self = this;

  seq.AppendCallback([self] {
    LevelRoot* root = self.Get();
    if (!root) return;
    Cheerleader* top = nullptr;
    for (const auto& ref : root->stackedCheerleaders) {
      Cheerleader* c = ref.Get();
      // World height decides; on a tie the member earlier in the list is kept.
      if (c && (!top || c->transform().position().y > top->transform().position().y)) top = c;
    }
    if (top && top->rig) top->rig->DoWinAnimA(t1);
    LevelEvents::Of().winDimmed.Invoke(t1);
    if (SoundController* s = SoundController::Current()) s->PlayWinDrumRoll();
  });
  if (camera) {
    seq.Append(engine::Tweens::Move(camera->transform(), far, t1).SetEase(engine::Ease::OutCubic));
    seq.Join(engine::Tweens::Rotate(camera->transform(), look, t1, engine::RotateMode::Fast)
                 .SetEase(engine::Ease::OutCubic));
  } else {
    seq.AppendInterval(t1);
  }
  // The bounds are captured by value as measured at the start, so the members' win moves do not
  // shift the fireworks.
  seq.AppendCallback([self, bounds] {
    LevelRoot* root = self.Get();
    if (!root) return;
    root->DoWinFireworks(bounds);
    for (const auto& ref : root->stackedCheerleaders) {
      if (Cheerleader* c = ref.Get(); c && c->rig) c->rig->DoWinAnimB(t2);
    }
    if (SoundController* s = SoundController::Current()) {
      s->PlayWinFlip();
      s->PlayWinBoom();
    }
  });
  if (camera) {
    // OutBack overshoots the near point slightly and then settles on it.
    seq.Append(engine::Tweens::Move(camera->transform(), nearPos, t2).SetEase(engine::Ease::OutBack));
  } else {
    seq.AppendInterval(t2);
  }
  seq.AppendCallback([] {
    VibrateController::VibrateStack();
    if (SoundController* s = SoundController::Current()) s->PlayWinFinal();
  });
  seq.AppendInterval(1.5f);
  seq.AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// Places the effect at the foot of the stack and ties sounds to its particles: through the
// wrapper's emit callback when there is one, otherwise by checking the new particle count every
// frame.
void LevelRoot::DoWinFireworks(const engine::Bounds& bounds) {
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || prefabs->winFX.empty()) return;
  engine::GameObject* fx = engine::Instantiate(prefabs->winFX, fxParent.Get());
  if (!fx) return;
  const engine::Vec3 c = bounds.center;
  fx->transform().SetPosition(engine::Vec3(c.x, bounds.Min().y, c.z));
  engine::ParticleSystem* ps = fx->GetComponentInChildren<engine::ParticleSystem>();
  if (!ps) return;
  // One firework sound per particle, fading out over the first four seconds of the show.
  const float start = engine::Time::time() + ps->settings.startDelay;
  if (auto* wrapper = fx->GetComponent<QuorvinExtra::ParticlesWrapper>()) {
    wrapper->OnEmit([start](engine::ParticleSystem&, const engine::Particle&) {
      // One second after the start the volume is 0.75, and from four seconds on it is 0. The clamp
      // keeps it at 1 for anything before the start time.
      const float volume = 1 - std::clamp((engine::Time::time() - start) * 0.25f, 0.0f, 1.0f);
      if (SoundController* s = SoundController::Current()) s->PlayWinFirework(volume);
    });
    return;
  }
  engine::Ref<engine::ParticleSystem> psRef = ps;
  // The values are passed as parameters, not captured: a coroutine keeps its parameters in its own
  // frame, while captures live in this temporary lambda, which is gone before the routine resumes.
  StartRoutine([](engine::Ref<engine::ParticleSystem> p, float t0) -> engine::Routine {
    // Runs until the particle system is destroyed; the Ref then turns false.
    while (p) {
      const float volume = 1 - std::clamp((engine::Time::time() - t0) * 0.25f, 0.0f, 1.0f);
      SoundController* s = SoundController::Current();
      for (int i = 0; s && i < p->newParticleCount(); ++i) s->PlayWinFirework(volume);
      co_await engine::Wait::NextFrame();
    }
  }(psRef, start));
}
