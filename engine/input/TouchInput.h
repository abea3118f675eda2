#pragma once
// The touch layer: one record per finger index, reused for later touches of that index, and the
// finger-down / finger-set / finger-up events raised during the frame's input stage. The mouse is
// finger 0; real touches take indices 1 and up. The keyboard rides along because it is fed by the same
// event pump and read the same way (pressed this frame / held).
//
// Everything reaches the layer through one queue: the window's SDL events (HandleSdlEvent) and the
// injections of headless scripts and tests alike, so both take exactly the same path.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/input/KeyState.h"
#include "engine/math/Types.h"

union SDL_Event;

namespace engine {

class TouchInput : public EngineService {
 public:
  /// Hooks the layer into the engine's input stage.
  explicit TouchInput(Engine& engine);
  ~TouchInput() override;
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  /// A finger started touching (raised once per touch, before its first finger-set).
  Event<const Finger&> fingerDown;
  /// Raised every frame a finger touches, including the frame it went down.
  Event<const Finger&> fingerSet;
  /// A finger left the screen.
  Event<const Finger&> fingerUp;

  /// Sets the test that tells whether a screen point (pixels, top-left origin) lies over the UI; asked
  /// once per touch, when it begins. Empty: nothing is over the UI.
  void SetOverUiTest(std::function<bool(Vec2)> test) { overUi_ = std::move(test); }

  /// Queues a finger touching down at a screen point (pixels, top-left origin). Index 0 is the mouse.
  void InjectFingerDown(int index, Vec2 screenPosition);
  /// Queues a finger moving to a screen point.
  void InjectFingerMove(int index, Vec2 screenPosition);
  /// Queues a finger leaving the screen at a point.
  void InjectFingerUp(int index, Vec2 screenPosition);
  /// Queues a finger leaving the screen where it last was.
  void InjectFingerUp(int index);
  /// Queues a key press (down true) or release.
  void InjectKey(KeyCode key, bool down);
  /// Queues the release of every finger and key (the window lost focus).
  void InjectReleaseAll();
  /// Translates one SDL event (mouse, touch, keyboard, focus) into queued input. Other events are ignored.
  void HandleSdlEvent(const SDL_Event& event);

  /// Applies the queued input and raises this frame's finger events. The engine calls it at
  /// FrameStage::Input; tests rarely need to call it directly.
  void ProcessFrame(float realDeltaSeconds);

  /// Fingers touching now, in index order.
  std::vector<const Finger*> fingers() const;
  /// The record of a finger index, or null when that index never touched. Records live as long as the layer.
  const Finger* FindFinger(int index) const;

  /// The key went down this frame.
  bool KeyDown(KeyCode key) const { return keys_.Down(key); }
  /// The key is held.
  bool KeyHeld(KeyCode key) const { return keys_.Held(key); }
  /// The key went up this frame.
  bool KeyUp(KeyCode key) const { return keys_.Up(key); }

 private:
  enum class Kind { Down, Move, Up, UpInPlace, Key, ReleaseAll };
  struct Queued {
    Kind kind;
    int index = 0;
    Vec2 position{0};
    KeyCode key = 0;
    bool pressed = false;
  };

  void Enqueue(const Queued& q);
  /// Applies one queued event; false when it must wait for the next frame.
  bool Apply(const Queued& q);
  Finger& Record(int index);
  int AllocateTouchIndex() const;
  Vec2 WindowPointScale(uint32_t windowId) const;

  Engine& engine_;
  int hook_ = 0;
  std::function<bool(Vec2)> overUi_;
  std::vector<Queued> queue_;
  std::map<int, std::unique_ptr<Finger>> records_;
  KeyState keys_;
  // SDL (touch device, finger id) pairs to our finger indices, while they touch.
  std::map<std::pair<int64_t, int64_t>, int> sdlFingers_;
  bool mouseDown_ = false;
};

}  // namespace engine
