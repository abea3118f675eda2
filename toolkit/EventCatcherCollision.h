#pragma once
// Forwards its object's collision callbacks, unchanged, to listener lists that designers wire up.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuorvinExtra {

class EventCatcherCollision : public engine::Component {
 public:
  engine::Event<const engine::Collision&> onCollisionEnter;
  engine::Event<const engine::Collision&> onCollisionStay;
  engine::Event<const engine::Collision&> onCollisionExit;

  void OnCollisionEnter(const engine::Collision& c) override { onCollisionEnter.Invoke(c); }
  void OnCollisionStay(const engine::Collision& c) override { onCollisionStay.Invoke(c); }
  void OnCollisionExit(const engine::Collision& c) override { onCollisionExit.Invoke(c); }
};

}  // namespace QuorvinExtra
