#pragma once
// Marks a surface as the ground: a flipping cheerleader touching it (or a child of it) with anything but
// her arms falls.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"

class Ground : public engine::Component {
 public:
  static void Describe(engine::FieldList<Ground>&) {}
};
