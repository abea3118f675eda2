#pragma once
// A hoop prop on the track; its colliders do all the work.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"

class Hoop : public engine::Component {
 public:
  static void Describe(engine::FieldList<Hoop>&) {}
};
