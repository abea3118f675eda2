#pragma once
// The first level is the tutorial. This controller knows whether it runs, reports its start and end to
// analytics and arms the daily-coin reminders when it ends. Its input hooks would let a guided tutorial take
// over the player's taps and holds; in this game every hook is neutral and the player's input decides.

#include <optional>
#include <vector>

#include "engine/core/Subscription.h"
#include "toolkit/SingletonMono.h"

class TutorialController : public QuorvinExtra::SingletonMono<TutorialController> {
 public:
  /// True while the current level is the tutorial (index 0, Normal), from its first cheerleader on.
  bool isOn = false;

  /// Listens to the flow (start, begin, stack, close) and answers its tap and hold questions.
  void Awake() override;
  /// Stops listening and answering.
  void OnDestroy() override;

  /// A level starts: the tutorial is off until its first cheerleader begins.
  void OnGameStart();
  /// A cheerleader begins: turns the tutorial on in the first normal level (analytics "TutorialStart").
  void OnCheerBegin();
  /// A cheerleader was stacked.
  void OnCheerStacked();
  /// The level closed, won or lost: a running tutorial completes and the daily-coin reminders are armed.
  void OnGameClose();

  /// Whether a tap on the play field is accepted; always true.
  bool OnTap() { return true; }
  /// Whether the tutorial overrides the player's hold (never); `finalHold` is the player's hold.
  bool IsHolding(bool userHold, bool& finalHold) const {
    finalHold = userHold;
    return false;
  }
  /// A hold that would replace the player's while the rig curls; none.
  std::optional<bool> GetOverrideRigCurlHold() const { return std::nullopt; }
  /// A stop point (fraction of the ring's duration) for a jump ring before the first tap; none.
  std::optional<float> GetOverrideRingValue() const { return std::nullopt; }

 private:
  std::vector<engine::Subscription> subs_;
};
