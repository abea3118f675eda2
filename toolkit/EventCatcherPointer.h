/*
 * Exposes a UI element's pointer callbacks as events, so other objects can react without
 * implementing the handler interface. Nothing is filtered, stored or reordered on the way from
 * callback to event.
 */
#pragma once
// Forwards the pointer events of its UI element, unchanged, to listener lists that designers wire up.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace QuorvinExtra {

class EventCatcherPointer : public engine::Component, public engine::IPointerHandler {
 public:
  // Listeners get a reference to the caller's event data; one that needs it after the call should
  // keep a copy.
  engine::Event<const engine::PointerEventData&> pointerEnter;
  engine::Event<const engine::PointerEventData&> pointerDown;
  engine::Event<const engine::PointerEventData&> pointerClick;
  engine::Event<const engine::PointerEventData&> pointerUp;
  engine::Event<const engine::PointerEventData&> pointerExit;

  void OnPointerEnter(const engine::PointerEventData& e) override { pointerEnter.Invoke(e); }
  void OnPointerDown(const engine::PointerEventData& e) override { pointerDown.Invoke(e); }
  void OnPointerClick(const engine::PointerEventData& e) override { pointerClick.Invoke(e); }
  void OnPointerUp(const engine::PointerEventData& e) override { pointerUp.Invoke(e); }
  void OnPointerExit(const engine::PointerEventData& e) override { pointerExit.Invoke(e); }
};

}  // namespace QuorvinExtra
