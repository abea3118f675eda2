#pragma once
// The first level's overlay: a badge that says a flip is needed and a hand that keeps showing the one
// move of the game, press and hold to curl into flips, let go to open up and land. The tutorial shows it
// while a cheerleader of the first level is on her way and hides it when she lands.

#include <vector>

#include "cheer/CheerRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "toolkit/RangeFloat.h"
#include "ui/UIBase.h"

class TutorialUI : public UIBase<TutorialUI> {
 public:
  /// A tap prompt for one rig state and jump count.
  struct TapEntry {
    CheerRig::State state = CheerRig::State::Idle;
    int jumpCount = 0;
    engine::Ref<engine::GameObject> obj;
  };

  /// Seconds the hand holds down, and stays up, in its loop.
  static constexpr float kHoldSeconds = 1.1f;
  static constexpr float kReleaseSeconds = 0.7f;
  static constexpr const char* kHoldCaption = "HOLD";
  static constexpr const char* kReleaseCaption = "LET GO";

  /// The two looks of the flip-needed badge (layout parts "FlipRequire/On" and "FlipRequire/Off").
  engine::Ref<engine::GameObject> flipRequireOn;
  engine::Ref<engine::GameObject> flipRequireOff;
  /// The tap prompts and their holder (layout part "Taps").
  engine::Ref<engine::Transform> tapsRoot;
  std::vector<TapEntry> tapEntries;
  /// The scale range the tap prompts breathe between.
  QuorvinExtra::RangeFloat tapsSizeRange{1, 1.3f};
  /// The hand (layout part "Hand"), the ring its press sends out ("Hand/Ring") and the caption ("Caption").
  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::Transform> ring;
  engine::Ref<engine::Text> caption;

  void Awake() override;
  /// Moves the hand through its loop.
  void Update() override;

  /// The badge's look: flip still needed, or done.
  void ShowRequireFlip(bool flip);
  /// Hides every tap prompt.
  void HideTapNow();
  /// Whether the hand is down (holding) at this point of its loop.
  bool HandPressed() const { return pressed_; }

 protected:
  void OnShowing() override;

 private:
  void FindParts();
  void Pose(float t);

  float loopTime_ = 0;
  bool pressed_ = false;
};

/// The screen of a lost level. The loss itself is told by the HUD's fall notice and the skip offer; this
/// screen is the plain backdrop a designer may put behind them.
class GameLostUI : public UIBase<GameLostUI> {};
