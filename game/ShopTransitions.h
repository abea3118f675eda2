#pragma once
// The turns into and out of the shop: the shop screen shows, the current cheerleader turns to face it
// and back, and taps are ignored while a turn runs.

#include "engine/core/Component.h"

class Cheerleader;
class PlayFlow;

class ShopTransitions {
 public:
  /// Seconds of real time a shop transition lasts; taps are ignored meanwhile.
  static constexpr float kShopTransitionSeconds = 0.65f;
  /// Seconds the cheerleader takes to turn towards or away from the shop.
  static constexpr float kShopTurnSeconds = 0.35f;
  /// Her local Euler rotation (degrees) while the shop is open.
  static constexpr float kShopTurnYaw = 115;

  /// `owner` runs the transition timers (closing a level stops them); `flow` knows the live level.
  ShopTransitions(engine::Component& owner, const PlayFlow& flow) : owner_(owner), flow_(flow) {}

  /// Opens the shop: she turns to it; taps are ignored for kShopTransitionSeconds.
  void StartShopping();
  /// Closes the shop (not while a transition runs): she turns back to the start of the run.
  void StopShopping();

  /// The shop is open.
  bool isShopping() const { return isShopping_; }
  /// A transition into or out of the shop runs.
  bool isShoppingTransition() const { return isShoppingTransition_; }

 private:
  void EndTransitionLater();
  static void PlayCheerState(Cheerleader& cheer, const char* state);

  engine::Component& owner_;
  const PlayFlow& flow_;
  bool isShopping_ = false;
  bool isShoppingTransition_ = false;
};
