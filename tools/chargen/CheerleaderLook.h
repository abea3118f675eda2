#pragma once
// What she looks like: her skin (CheerleaderSkin, one continuous body with hair, outfit and face) on the
// twenty limb bones and the ponytail's two, each submesh with its toon material: warm skin, caramel hair with a blue
// bow, a top and a pleated skirt in the squad colour, white shoes, gold pom-poms, dark eyes with white highlights.

#include "engine/core/GameObject.h"

namespace chargen {

class CheerleaderLook {
 public:
  /// Name of the child object that carries the body renderer.
  static constexpr const char* kBodyName = "Body";

  /// Adds the "Body" child with the SkinnedMeshRenderer to a built character (limbs already in place); the
  /// skin is read from the assets folder (CheerleaderSkin::kFile), so write it first.
  static void AddBody(engine::GameObject& root);
  /// Adds the ponytail's bones under her Head (CheerleaderSkin::TailBones()), the first swung by a
  /// CheerPonytail; AddBody does it first.
  static void AddTail(engine::GameObject& root);
};

}  // namespace chargen
