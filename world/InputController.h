#pragma once
// Turns the touch layer's finger events and the space bar into the game's two inputs: a tap (a finger
// comes down, or the space bar is pressed) and a hold (a finger stays down, or the space bar is held).
// Touches that begin over the UI count as neither, so buttons never start a run.

#include <functional>

#include "engine/core/Ref.h"
#include "toolkit/SingletonMono.h"

namespace engine {
struct Finger;
}

class InputController : public QuorvinExtra::SingletonMono<InputController> {
 public:
  /// True while the player holds, as seen during the current frame (cleared in every late update).
  bool holding() const { return holding_; }
  /// The finger whose contact counts as the hold: the first qualifying one, kept for good. The touch
  /// layer reuses one record per finger index, so later holds by that finger keep counting.
  const engine::Finger* holdingFinger() const;

  /// Where a tap goes; by default to the game controller, when one exists.
  std::function<void()> onTap = DefaultTap;

  /// A tap: calls onTap.
  void OnTap();

  /// Answers the flow's question whether the player holds.
  void Awake() override;
  /// Stops answering.
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnFingerDown(const engine::Finger& finger);
  void OnFingerSet(const engine::Finger& finger);
  void Unsubscribe();
  static void DefaultTap();

  bool holding_ = false;
  int holdingFingerIndex_ = -1;  // the record is looked up by index: the layer owns it
  int downToken_ = 0;
  int setToken_ = 0;
  int upToken_ = 0;
};
