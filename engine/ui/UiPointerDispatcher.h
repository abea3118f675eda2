#pragma once
// Turns pointer down / move / up (one stream per finger) into enter, exit, down, up and click events on
// the UI's pointer handlers, using the UI hit test to find what lies under each pointer.

#include <functional>
#include <map>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

class GameObject;
class Graphic;
struct PointerEventData;

class UiPointerDispatcher {
 public:
  /// The topmost hit graphic at a screen point, or null.
  using HitTest = std::function<Graphic*(Vec2)>;
  explicit UiPointerDispatcher(HitTest hitTest) : hitTest_(std::move(hitTest)) {}

  /// A pointer went down at a screen point (pixels, origin top-left).
  void Down(int pointerId, Vec2 position);
  /// A held pointer is at a screen point.
  void Move(int pointerId, Vec2 position);
  /// A pointer went up at a screen point.
  void Up(int pointerId, Vec2 position);

  /// The object that would receive a pointer's events at a point: the nearest one with an enabled handler.
  static GameObject* HandlerObjectAt(Graphic* hit);

 private:
  struct Pointer {
    Ref<GameObject> pressed;
    Ref<GameObject> hovered;
    Vec2 pressPosition{0};
  };
  void Hover(Pointer& p, GameObject* now, const PointerEventData& e);

  HitTest hitTest_;
  std::map<int, Pointer> pointers_;
};

}  // namespace engine
