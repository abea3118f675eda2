#pragma once
// What she looks like: a few rigid toon parts riding on the limb bones (skin, hair with a ponytail, a
// top and a flared skirt in the squad colour, white shoes, gold pom-poms), kept under thirty parts so a
// full stack stays cheap to draw on a phone.

#include "engine/core/GameObject.h"

namespace chargen {

class CheerleaderLook {
 public:
  /// Name of the child object that carries the body renderer.
  static constexpr const char* kBodyName = "Body";

  /// Adds the "Body" child with the SkinnedMeshRenderer to a built character (limbs already in place).
  static void AddBody(engine::GameObject& root);
};

}  // namespace chargen
