#pragma once
// Counts as the ground for a flipping cheerleader's fall without being the level's floor (ledges, props
// she must not land on).

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"

class FakeGround : public engine::Component {
 public:
  static void Describe(engine::FieldList<FakeGround>&) {}
};
