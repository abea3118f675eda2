#pragma once
// Pops its object in from nothing every time it is enabled: its scale grows from zero back to what it was.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuorvinExtra {

class Zoomer : public engine::Component {
 public:
  /// Seconds the pop takes.
  float time = 0.35f;
  /// Seconds before it starts.
  float delay = 0;
  /// Raised when the pop starts and when it ends.
  engine::Event<> onStart;
  engine::Event<> onComplete;

  void OnEnable() override;
  void OnDisable() override;

  /// Data keys: time, delay.
  static void Describe(engine::FieldList<Zoomer>& f);

 private:
  engine::Vec3 scale_{1};
  bool running_ = false;
};

}  // namespace QuorvinExtra
