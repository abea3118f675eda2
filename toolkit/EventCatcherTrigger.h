#pragma once
// Forwards its object's trigger callbacks, unchanged, to listener lists that designers wire up.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuorvinExtra {

class EventCatcherTrigger : public engine::Component {
 public:
  engine::Event<engine::Collider&> onTriggerEnter;
  engine::Event<engine::Collider&> onTriggerStay;
  engine::Event<engine::Collider&> onTriggerExit;

  void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter.Invoke(other); }
  void OnTriggerStay(engine::Collider& other) override { onTriggerStay.Invoke(other); }
  void OnTriggerExit(engine::Collider& other) override { onTriggerExit.Invoke(other); }
};

}  // namespace QuorvinExtra
