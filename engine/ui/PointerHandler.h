#pragma once
// Touch events delivered to UI components: a component that implements IPointerHandler receives the
// events of touches on its object or on graphics below it (the nearest object with a handler gets them).

#include "engine/math/Types.h"

namespace engine {

struct PointerEventData {
  /// The finger index (0 is the mouse).
  int pointerId = 0;
  /// Where the pointer is (screen pixels, origin top-left).
  Vec2 position{0};
  /// Where the touch began (screen pixels).
  Vec2 pressPosition{0};
};

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  /// The pointer moved onto the object (a touch beginning on it counts).
  virtual void OnPointerEnter(const PointerEventData&) {}
  /// The pointer moved off the object, or the touch over it ended.
  virtual void OnPointerExit(const PointerEventData&) {}
  /// A touch began on the object.
  virtual void OnPointerDown(const PointerEventData&) {}
  /// The touch that began on the object ended (wherever it is now).
  virtual void OnPointerUp(const PointerEventData&) {}
  /// The touch that began on the object ended on it.
  virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
