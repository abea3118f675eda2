#pragma once
// Turns the touch layer's finger events and the space bar into the game's two inputs: a tap (a finger
// comes down, or the space bar is pressed) and a hold (a finger stays down, or the space bar is held).
// Touches that begin over the UI count as neither, so buttons never start a run.

#include <functional>
#include <set>

#include "engine/core/Ref.h"
#include "toolkit/SingletonMono.h"

namespace engine {
struct Finger;
}

class InputController : public QuorvinExtra::SingletonMono<InputController> {
 public:
  /// True while the player holds, as seen during the current frame (cleared in every late update): a
  /// hold of N frames reads true in exactly N frames, from a finger, the mouse or the space bar.
  bool holding() const { return holding_; }
  /// The finger whose contact counts as the hold: the first qualifying one, until it lifts and a finger
  /// touches afresh (a finger already down while it held waits for its next touch). Null before any hold.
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
  void OnFingerUp(const engine::Finger& finger);
  bool HolderTouching() const;
  void Unsubscribe();
  static void DefaultTap();

  bool holding_ = false;
  int holdingFingerIndex_ = -1;  // the record is looked up by index: the layer owns it
  std::set<int> passengers_;     // fingers that touched while another held: they wait for their next touch
  int downToken_ = 0;
  int setToken_ = 0;
  int upToken_ = 0;
};
