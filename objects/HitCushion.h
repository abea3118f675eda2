#pragma once
// A soft prop the cheerleader bumps into; its collider does all the work.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"

class HitCushion : public engine::Component {
 public:
  static void Describe(engine::FieldList<HitCushion>&) {}
};
