#pragma once
// One ad slot of a simulated network: idle, loading until a moment of real time, then ready or without
// fill (decided when the load starts, so a seeded network repeats).

#include "engine/core/Engine.h"

namespace QuorvinExtra {

class SimulatedAdLoad {
 public:
  /// Real time of the current engine (seconds); standing still while no engine runs.
  static double RealNow() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->time().unscaledTime : 0.0;
  }

  enum class Stage { Idle, Loading, Ready, NoFill };

  /// Starts a load that ends at `readyAt` (real seconds) and fills or not; nothing while loading or ready.
  /// True when a load started.
  bool Start(double now, double readyAt, bool fills) {
    Advance(now);
    if (stage_ == Stage::Loading || stage_ == Stage::Ready) return false;
    stage_ = Stage::Loading;
    readyAt_ = readyAt;
    fills_ = fills;
    return true;
  }
  /// The stage at `now` (a load whose time has come is ready or without fill).
  Stage Advance(double now) {
    if (stage_ == Stage::Loading && now >= readyAt_) stage_ = fills_ ? Stage::Ready : Stage::NoFill;
    return stage_;
  }
  /// The ad was shown (or the load abandoned): the slot is free again.
  void Clear() { stage_ = Stage::Idle; }
  Stage stage() const { return stage_; }

 private:
  Stage stage_ = Stage::Idle;
  double readyAt_ = 0;
  bool fills_ = false;
};

}  // namespace QuorvinExtra
