/*
 * Owns the tween pool and advances it from the engine's frame hooks or from ManualUpdate. Create
 * hands out a slot and lists it under its update type; RunPass walks one such list and has the
 * timeline step each tween that is alive and playing. Killing only marks the slot and queues it in
 * the graveyard, and Recycle clears it later, because callbacks may kill or create tweens in the
 * middle of a walk. Handles carry a generation and list entries a serial, so outdated ones are
 * recognised by a mismatch instead of being searched for.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Generations are unique across every manager of the process, so a handle kept from an engine that is
// gone never matches a slot of the next one.
uint32_t NextGeneration() {
  static uint32_t next = 1;
  uint32_t g = next++;
  // 0 is skipped on wrap-around because a key with generation 0 refers to nothing.
  if (next == 0) next = 1;
  return g;
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine), timeline_(*this) {
  hooks_.push_back(engine_.AddHook(FrameStage::Tweens, [this] {
    const TimeState& t = engine_.time();
    RunPass(UpdateType::Normal, static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));
  }));
  hooks_.push_back(engine_.AddHook(FrameStage::LateTweens, [this] {
    const TimeState& t = engine_.time();
    RunPass(UpdateType::Late, static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));
  }));
  hooks_.push_back(engine_.AddHook(FrameStage::FixedTweens, [this] {
    const TimeState& t = engine_.time();
    // One fixed step of game time is 1/timeScale of real time (fixed steps only run while time moves).
    double real = t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
    // With a fixed step of 0.02 and a time scale of 0.5, scaled tweens advance by 0.02 and
    // unscaled ones by 0.04.
    RunPass(UpdateType::Fixed, static_cast<float>(t.fixedDeltaTime), static_cast<float>(real));
  }));
}

TweenManager::~TweenManager() {
  // The hooks capture this, so none may remain registered after the manager is gone.
  for (int id : hooks_) engine_.RemoveHook(id);
}

TweenManager& TweenManager::Current() { return Engine::Current().Service<TweenManager>(); }

TweenManager* TweenManager::Find() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<TweenManager>() : nullptr;
}

void TweenManager::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
  RunPass(UpdateType::Manual, deltaTime, unscaledDeltaTime);
}

void TweenManager::RunPass(UpdateType type, float deltaTime, float unscaledDeltaTime) {
  {
    Busy busy(*this);
    auto& list = lists_[static_cast<size_t>(type)];
    // Snapshot: tweens made during the pass start in the next one. Entries are read by index because
    // callbacks may append (and so reallocate) the list.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      // Copied, not referenced: a callback inside Step may reallocate the list.
      const ListEntry e = list[i];
      TweenCore& c = At(e.index);
      // The serial differs once a tween has changed its update type or joined a sequence, so the
      // entry left behind cannot step it a second time.
      if (c.listSerial != e.serial || c.state != TweenState::Alive || !c.playing) continue;
      timeline_.Step(c, c.unscaled ? unscaledDeltaTime : deltaTime);
    }
  }
  // Checked after the block so that this pass's own Busy has ended. A pass run from inside another
  // leaves the recycling to the outer one.
  if (depth_ == 0) Recycle();
}

TweenKey TweenManager::Create(TweenKind kind) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // A new chunk is added whenever the existing ones are full. Growing the vector moves only the
    // pointers to the chunks, so TweenCore references stay valid when a callback creates tweens.
    if ((slotCount_ & kChunkMask) == 0) chunks_.push_back(std::make_unique<TweenCore[]>(kChunkMask + 1));
    index = slotCount_++;
    At(index).self = index;
  }
  TweenCore& c = At(index);
  c.state = TweenState::Alive;
  c.kind = kind;
  c.generation = NextGeneration();
  if (kind == TweenKind::Sequence) c.ease = Ease::Linear;
  AddToList(c, index);
  ++alive_;
  return {index, c.generation};
}

// The range check comes before At because a key from an earlier engine may lie beyond this pool. A
// dead slot still has its generation until it is recycled, hence the extra state test.
TweenCore* TweenManager::Resolve(TweenKey key) {
  if (key.generation == 0 || key.index >= slotCount_) return nullptr;
  TweenCore& c = At(key.index);
  return c.generation == key.generation && c.state == TweenState::Alive ? &c : nullptr;
}

// Issuing a new serial also invalidates the tween's previous entry. 0 is never issued, as it
// stands for "not listed".
void TweenManager::AddToList(TweenCore& c, uint32_t index) {
  c.listSerial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;
  lists_[static_cast<size_t>(c.updateType)].push_back({index, c.listSerial});
}

bool TweenManager::IsListed(const ListEntry& e) const {
  const TweenCore& c = At(e.index);
  return c.listSerial == e.serial && c.state == TweenState::Alive;
}

void TweenManager::SetUpdateType(TweenCore& c, UpdateType type) {
  if (c.nested() || c.updateType == type) return;
  // Must be counted before updateType changes, since the outdated entry sits in the old type's
  // list.
  ++stale_[static_cast<size_t>(c.updateType)];
  c.updateType = type;
  AddToList(c, c.self);
}

// The child must still be top-level, because its list entry is counted as stale here. Serial 0
// then matches no entry.
void TweenManager::Adopt(TweenCore& child, uint32_t parent) {
  ++stale_[static_cast<size_t>(child.updateType)];
  child.listSerial = 0;
  child.parent = parent;
}

void TweenManager::KillCore(TweenCore& c, bool fireOnKill) {
  if (c.state != TweenState::Alive) return;
  Busy busy(*this);
  // Marked dead before any callback runs, so a repeated kill from OnKill returns at once and the
  // tween's handles are already inert.
  c.state = TweenState::Dead;
  --alive_;
  graveyard_.push_back(c.self);
  // A nested tween's entry was already counted as stale in Adopt.
  if (!c.nested()) ++stale_[static_cast<size_t>(c.updateType)];
  if (c.isSequence()) {
    // Dead sequences keep their items until recycled, so this walk is safe from the children's OnKill.
    for (const SequenceItem& item : c.items) {
      if (item.child != kNoSlot) KillCore(At(item.child), fireOnKill);
    }
  }
  if (fireOnKill && c.onKill) {
    c.firing |= kFiringKill;
    c.onKill();
    c.firing &= static_cast<uint8_t>(~kFiringKill);
  }
}

void TweenManager::Drop(TweenCore& c) { KillCore(c, false); }

void TweenManager::KillOrComplete(TweenCore& c, bool complete) {
  // Endless loops have no end to jump to, so they are killed where they are even when completion
  // was asked for.
  if (complete && c.loops >= 0) {
    timeline_.Complete(c);
  } else {
    KillCore(c, true);
  }
}

// Nested tweens have no valid list entry, so they are neither matched nor counted; they go with
// their sequence. Since n is fixed first, tweens that a callback appends to the list being walked
// are spared.
template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
  Busy busy(*this);
  int count = 0;
  for (auto& list : lists_) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      const ListEntry e = list[i];
      if (!IsListed(e)) continue;
      TweenCore& c = At(e.index);
      if (!match(c)) continue;
      ++count;
      KillOrComplete(c, complete);
    }
  }
  return count;
}

int TweenManager::Kill(const TweenId& id, bool complete) {
  // An unset id would otherwise equal the id of every tween that was never given one.
  if (!id.IsSet()) return 0;
  return KillMatching([&id](const TweenCore& c) { return c.id == id; }, complete);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  // The id is taken up front, so the walk no longer needs the object if a callback destroys it.
  const ObjectId oid = target->id();
  return KillMatching([oid](const TweenCore& c) { return c.target == oid; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillMatching([](const TweenCore&) { return true; }, complete);
}

// Paused tweens count as well, since IsListed does not look at playing.
bool TweenManager::IsTweening(const TweenId& id) const {
  if (!id.IsSet()) return false;
  for (const auto& list : lists_) {
    for (const ListEntry& e : list) {
      if (IsListed(e) && At(e.index).id == id) return true;
    }
  }
  return false;
}

bool TweenManager::IsTweeningTarget(const Object* target) const {
  if (!target) return false;
  const ObjectId oid = target->id();
  for (const auto& list : lists_) {
    for (const ListEntry& e : list) {
      if (IsListed(e) && At(e.index).target == oid) return true;
    }
  }
  return false;
}

void TweenManager::Recycle() {
  for (size_t l = 0; l < kLists; ++l) {
    if (stale_[l] == 0) continue;
    auto& list = lists_[l];
    // remove_if keeps the remaining entries in order, so tweens go on updating in the order they
    // were listed.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const ListEntry& e) { return !IsListed(e); }),
               list.end());
    stale_[l] = 0;
  }
  if (graveyard_.empty()) return;
  // Swap first: destroying a callback's captures may run arbitrary code.
  std::vector<uint32_t> dead;
  dead.swap(graveyard_);
  Busy busy(*this);
  for (uint32_t index : dead) {
    TweenCore& c = At(index);
    // The old state is moved out and destroyed only at the end of the iteration, when the slot is
    // already reset and free. Code run by a capture's destructor therefore finds a consistent pool
    // and may even reuse this slot.
    TweenCore old = std::move(c);
    c = TweenCore{};
    // The reset also cleared the slot's own index, which Create sets only for brand-new slots.
    c.self = index;
    free_.push_back(index);
  }
  dead.clear();
  // Destructors may have killed more tweens meanwhile; swapping then would lose their queue
  // entries.
  if (graveyard_.empty()) graveyard_.swap(dead);  // keep the capacity
}

}  // namespace engine
