/*
 * Tracks each pointer from Down to Up and sends events to the nearest handler object above the
 * graphic hit. Hover compares the object now under the pointer with the one before to produce exit
 * and enter. Objects are held through Ref because handlers may destroy them between events.
 */
#include "engine/ui/UiPointerDispatcher.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {

bool HasHandler(const GameObject& g) {
  for (const auto& c : g.components()) {
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get())) return true;
  }
  return false;
}

// Handlers are collected first: a handler may destroy or disable its neighbours.
template <class Fn>
void Send(GameObject* target, Fn&& fn) {
  if (!target) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components()) {
    // Disabled handlers are collected too; whether one is enabled is decided just before its call,
    // as an earlier handler may have changed it.
    if (c->IsAlive() && dynamic_cast<IPointerHandler*>(c.get())) handlers.emplace_back(c.get());
  }
  for (auto& h : handlers) {
    Component* c = h.Get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<IPointerHandler*>(c));
  }
}

}  // namespace

GameObject* UiPointerDispatcher::HandlerObjectAt(Graphic* hit) {
  if (!hit) return nullptr;
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    // Tested before the canvas check, so a handler on the canvas object itself still counts.
    if (HasHandler(g)) return &g;
    if (g.GetComponent<Canvas>()) break;  // events do not leave their canvas
  }
  return nullptr;
}

void UiPointerDispatcher::Hover(Pointer& p, GameObject* now, const PointerEventData& e) {
  GameObject* before = p.hovered.Get();
  if (before == now) return;
  // Stored before the events go out, so a handler that calls back in sees the new state.
  p.hovered = now;
  Send(before, [&](IPointerHandler& h) { h.OnPointerExit(e); });
  Send(now, [&](IPointerHandler& h) { h.OnPointerEnter(e); });
}

void UiPointerDispatcher::Down(int id, Vec2 position) {
  Pointer& p = pointers_[id];
  p.pressPosition = position;
  PointerEventData e{id, position, position};
  GameObject* target = HandlerObjectAt(hitTest_(position));
  Hover(p, target, e);
  p.pressed = target;
  Send(target, [&](IPointerHandler& h) { h.OnPointerDown(e); });
}

void UiPointerDispatcher::Move(int id, Vec2 position) {
  auto it = pointers_.find(id);
  // A pointer that is not down has no entry, so its moves are ignored.
  if (it == pointers_.end()) return;
  PointerEventData e{id, position, it->second.pressPosition};
  Hover(it->second, HandlerObjectAt(hitTest_(position)), e);
}

void UiPointerDispatcher::Up(int id, Vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer p = it->second;
  // Working on a copy and erasing first means the pointer is already gone when handlers run.
  pointers_.erase(it);
  PointerEventData e{id, position, p.pressPosition};
  GameObject* under = HandlerObjectAt(hitTest_(position));
  Ref<GameObject> underRef(under);
  Send(p.pressed.Get(), [&](IPointerHandler& h) { h.OnPointerUp(e); });
  // A click needs press and release on the same living object. Pressing A and lifting over B sends
  // A an up but no click. Testing p.pressed first keeps two nulls from matching.
  if (p.pressed && underRef.Get() == p.pressed.Get()) {
    Send(p.pressed.Get(), [&](IPointerHandler& h) { h.OnPointerClick(e); });
  }
  // A lifted finger is nowhere: whatever it hovered is left.
  Send(p.hovered.Get(), [&](IPointerHandler& h) { h.OnPointerExit(e); });
}

}  // namespace engine
