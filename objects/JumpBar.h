#pragma once
// A bar on the track that the cheerleader collides with physically; it has no behaviour of its own.

#include "engine/assets/FieldList.h"
#include "game/LevelObject.h"

class JumpBar : public LevelObject {
 public:
  static void Describe(engine::FieldList<JumpBar>&) {}
};
