#include "game/LevelRoot.h"

#include <algorithm>

#include "cheer/CheerLayers.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "game/ContentManager.h"
#include "game/GamePrefs.h"
#include "game/LevelEvents.h"
#include "game/LevelMap.h"
#include "game/PrefabResources.h"
#include "game/StackLocator.h"
#include "objects/Coin.h"
#include "objects/LevelCollectibles.h"
#include "scoring/ActionRewardConfig.h"
#include "services/SoundController.h"
#include "services/VibrateController.h"
#include "toolkit/ObjectExtensions.h"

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
      stack_.stackLocator = locator->GetComponent<StackLocator>();
    }
  }
  stack_.stackedCheerleaders.clear();
}

bool LevelRoot::isCrashed() const {
  const Cheerleader* c = currentCheerleader.Get();
  return c && c->hasCrashed();
}

void LevelRoot::SetupDynamics() {
  if (engine::Transform* p = cheerleaderParent.Get()) QuorvinExtra::ObjectExtensions::ClearChildren(*p);
  if (engine::Transform* p = fxParent.Get()) QuorvinExtra::ObjectExtensions::ClearChildren(*p);
  stack_.stackedCheerleaders.clear();
  currentCheerleader.Reset();

  if (engine::GameObject* ring = jumpRing_.Get()) engine::Destroy(ring);
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (prefabs && !prefabs->jumpRingPrefab.empty()) {
    if (engine::GameObject* ring = engine::Instantiate(prefabs->jumpRingPrefab, fxParent.Get())) {
      jumpRing_ = ring;
      if (LevelObject* lo = ring->GetComponent<LevelObject>()) lo->OnSpawnedInRoot(this);
    }
  }
  RefreshEdibles();
  isReady = false;
  if (level) questTracker.emplace(level->quest);
  stack_.PrebuildStacked(GamePrefs::LastPlayedStacked());
  stack_.UpdateStackLocator();
}

void LevelRoot::RefreshEdibles() { LevelCollectibles::Refresh(gameObject()); }

Cheerleader* LevelRoot::SpawnCheerleader(const engine::Vec3& localPosition) {
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || prefabs->cheerleaderPrefab.empty()) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefabs->cheerleaderPrefab, cheerleaderParent.Get());
  if (!go) return nullptr;
  go->transform().SetLocalPosition(localPosition);
  Cheerleader* cheer = go->GetComponent<Cheerleader>();
  if (!cheer) {
    engine::Log::Error("Cheerleader template '" + prefabs->cheerleaderPrefab + "' has no Cheerleader component");
    engine::DestroyImmediate(go);
    return nullptr;
  }
  // Everyone the level spawns (the current cheerleader, the prebuilt stack, the skipped one) wears the
  // selected outfit and hat.
  if (const ContentManager* catalogue = ContentManager::Instance())
    cheer->SetContentPack(catalogue->CurrentContentPack());
  return cheer;
}

void LevelRoot::StartPlaying() {
  CreateNextCheerleader();
  StartRoutine(StartReady());
}

engine::Routine LevelRoot::StartReady() {
  co_await engine::Wait::NextFrame();
  isReady = true;
}

void LevelRoot::CreateNextCheerleader() {
  const bool hadOne = static_cast<bool>(currentCheerleader);
  Cheerleader* cheer = map ? SpawnCheerleader(map->localStart) : nullptr;
  if (!cheer) {
    engine::Log::Error("LevelRoot: no cheerleader could be spawned (PrefabResources.cheerleaderPrefab)");
    return;
  }
  cheer->levelRoot = this;
  cheer->OnSpawned();
  currentCheerleader = cheer;
  if (questTracker) questTracker->Reset();
  stack_.UpdateStackLocator();
  RefreshEdibles();
  if (map) map->OnNewCheer();
  // The camera frames the first cheerleader of a level at once and glides to later ones.
  LevelEvents& events = LevelEvents::Of();
  events.cheerFramed.Invoke(*cheer, !hadOne);
  events.cheerCreated.Invoke(*this, *cheer, !hadOne);
}

void LevelRoot::ManualReplay() {
  if (Cheerleader* c = currentCheerleader.Get()) engine::DestroyImmediate(&c->gameObject());
  currentCheerleader.Reset();
  CreateNextCheerleader();
}

void LevelRoot::OnTap() {
  Cheerleader* c = currentCheerleader.Get();
  if (!isReady || !c) return;
  if (c->hasBegun()) {
    c->OnUserTap();
    return;
  }
  c->TryBeginTrip();
  if (c->hasBegun()) {
    LevelEvents::Of().cheerBegan.Invoke(*this, *c);
  }
}

bool LevelRoot::IsHolding() const { return isReady && LevelEvents::Of().PlayerHolding(); }

void LevelRoot::Update() {
  Cheerleader* cheer = currentCheerleader.Get();
  if (!cheer || win_.isWinAnimating || isAutoStackAnimating) return;
  LevelEvents::Of().cheerFramed.Invoke(*cheer, false);
  if (levelType == Level::Type::Bonus) LevelCollectibles::FlyPassedCoins(*this);
}

float LevelRoot::GetCurrentCameraExtraFactor() const {
  const Cheerleader* c = currentCheerleader.Get();
  if (isAutoStackAnimating || !c || !c->rig) return 0;
  if (static_cast<int>(c->rigState()) > static_cast<int>(CheerRig::State::Running)) return 0;
  return 1 - c->rig->runRatio();
}

void LevelRoot::OnCheerJumpRewarded(Cheerleader& cheer, const ActionRewardConfig::JumpActionEntry& entry) {
  LevelEvents::Of().jumpRewarded.Invoke(cheer, entry);
}

void LevelRoot::OnCheerDoingAFlip(Cheerleader& cheer, int newFlips) {
  LevelEvents::Of().flipping.Invoke(cheer, newFlips);
  if (SoundController* s = SoundController::Current()) s->PlayFlipOne();
  VibrateController::VibrateFlip();
}

void LevelRoot::OnCheerFlipConcluded(Cheerleader& cheer, int) {
  const ActionRewardConfig* config = ActionRewardConfig::Instance();
  if (!config || !level) return;
  std::optional<ActionRewardConfig::FlipActionEntry> entry = config->GetFlipEntry(cheer.flips(), *level);
  LevelEvents::Of().flipConcluded.Invoke(cheer, entry);
}

void LevelRoot::OnCheerStacked(Cheerleader& cheer) {
  if (questTracker) questTracker->flipped += cheer.flips();
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (prefabs && !prefabs->stackFX.empty() && stack_.stackLocator) {
    if (engine::GameObject* fx = engine::Instantiate(prefabs->stackFX, fxParent.Get())) {
      fx->transform().SetPosition(stack_.stackLocator->transform().position());
    }
  }
  stack_.stackedCheerleaders.push_back(&cheer);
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
  stack_.Collapse();
  // Told last: the loss stops the level, and the collapse above is already under way.
  LevelEvents::Of().cheerLost.Invoke(*this, crasher);
}

void LevelRoot::FreeStackFromAds() {
  SetupDynamics();
  StartRoutine(SkipRoutine());
}

engine::Routine LevelRoot::SkipRoutine() {
  isAutoStackAnimating = true;
  engine::Ref<Cheerleader> skipped;
  if (Cheerleader* c = SpawnCheerleader(stack_.GetCurrentStackPosition())) {
    c->OnSpawnedAsPrestacked(this, MedalType::None);
    if (StackLocator* locator = stack_.stackLocator.Get()) c->DoStack(*locator);
    skipped = c;
  }
  co_await engine::Wait::NextFrame();
  if (Cheerleader* c = skipped.Get()) LevelEvents::Of().cheerFramed.Invoke(*c, true);
  co_await engine::Wait::Seconds(1);
  isReady = true;
  isAutoStackAnimating = false;
}
