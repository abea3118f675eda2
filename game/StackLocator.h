#pragma once
// Marks the stack slot where the next cheerleader should land.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"

class StackLocator : public engine::Component {
 public:
  /// Shows or hides the marker.
  void Show(bool v) { gameObject().SetActive(v); }

  static void Describe(engine::FieldList<StackLocator>&) {}
};
