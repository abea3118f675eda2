#pragma once
// The tween pool of one engine: pooled slots (no allocation per update once warm), one update list per
// timing, and the kill/query operations. Normal tweens advance at FrameStage::Tweens, late ones at
// FrameStage::LateTweens, fixed ones at FrameStage::FixedTweens by the fixed step, manual ones in
// ManualUpdate. A list pass works on a snapshot: tweens made during it start in the next pass.
// Game code reaches it through Tweens (the factory functions) and the handles; it is created on first use.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTimeline.h"

namespace engine {

class TweenManager final : public EngineService {
 public:
  /// Registers the update hooks on `engine`.
  explicit TweenManager(Engine& engine);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  /// Drops every tween without callbacks and removes the hooks.
  ~TweenManager() override;

  /// The tween manager of the current engine, created on first use.
  static TweenManager& Current();
  /// The tween manager of the current engine, or null when there is no engine or no tween was ever made.
  static TweenManager* Find();

  /// Advances the Manual tweens by `deltaTime` seconds of game time (unscaled ones by `unscaledDeltaTime`).
  void ManualUpdate(float deltaTime, float unscaledDeltaTime);

  /// Kills the top-level tweens and sequences with this id (completing them first when asked); returns how many.
  int Kill(const TweenId& id, bool complete = false);
  /// Kills the top-level tweens and sequences whose target is `target`; returns how many.
  int KillTarget(const Object* target, bool complete = false);
  /// Kills every tween; returns how many top-level tweens and sequences died.
  int KillAll(bool complete = false);
  /// True while a top-level tween or sequence with this id is active.
  bool IsTweening(const TweenId& id) const;
  /// True while a top-level tween or sequence targets `target`.
  bool IsTweeningTarget(const Object* target) const;
  /// Tweens alive, nested ones included.
  int ActiveCount() const { return alive_; }

  // Module internals, used by the handles, Tweens and Sequence.

  /// A fresh top-level tween of `kind` with default options, in the Normal list.
  TweenKey Create(TweenKind kind);
  /// The alive tween behind a key, or null.
  TweenCore* Resolve(TweenKey key);
  /// The slot at `index` (any state).
  TweenCore& At(uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }
  const TweenCore& At(uint32_t index) const { return chunks_[index >> kChunkBits][index & kChunkMask]; }
  /// Moves a top-level tween to another update list.
  void SetUpdateType(TweenCore& c, UpdateType type);
  /// Takes a top-level tween out of its update list because sequence `parent` now drives it.
  void Adopt(TweenCore& child, uint32_t parent);
  /// Kills a tween (and the children of a sequence), firing OnKill when asked.
  void KillCore(TweenCore& c, bool fireOnKill);
  /// Kills a tween and its children without any callback: its target died.
  void Drop(TweenCore& c);
  /// Completes (when asked and possible) or kills a top-level tween.
  void KillOrComplete(TweenCore& c, bool complete);
  /// Completes a top-level tween now, or at the end of its current update when it is being updated.
  void CompleteCore(TweenCore& c) { timeline_.Complete(c); }

 private:
  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkMask = (1u << kChunkBits) - 1;
  static constexpr size_t kLists = 4;

  struct ListEntry {
    uint32_t index;
    uint32_t serial;
  };
  /// Keeps callbacks' memory alive: slots are only recycled when no pass or callback is running.
  struct Busy {
    explicit Busy(TweenManager& m) : m_(m) { ++m_.depth_; }
    ~Busy() { --m_.depth_; }
    TweenManager& m_;
  };

  void RunPass(UpdateType type, float deltaTime, float unscaledDeltaTime);
  void AddToList(TweenCore& c, uint32_t index);
  bool IsListed(const ListEntry& e) const;
  void Recycle();
  template <class Match>
  int KillMatching(Match match, bool complete);

  Engine& engine_;
  TweenTimeline timeline_;
  std::vector<std::unique_ptr<TweenCore[]>> chunks_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> graveyard_;
  std::array<std::vector<ListEntry>, kLists> lists_;
  std::array<size_t, kLists> stale_{};
  uint32_t nextSerial_ = 1;
  int alive_ = 0;
  int depth_ = 0;
  std::vector<int> hooks_;
};

}  // namespace engine
