#pragma once
// A soft dark disc on the ground under a character or prop: the cheap shadow that reads well on a phone.
// It sits at groundHeight below the object's position, shrinks and fades as the object rises.

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

template <class T>
class FieldList;

class BlobShadow : public Component {
 public:
  /// Radius of the disc in metres when the object stands on the ground.
  float radius = 0.5f;
  /// Darkness at the centre, 0..1.
  float opacity = 0.45f;
  /// Fraction of the radius over which the edge fades, 0 (hard) .. 1 (fades from the centre).
  float softness = 0.6f;
  /// World height of the ground the shadow lies on (metres).
  float groundHeight = 0.0f;
  /// Height above the ground at which the shadow has faded out and shrunk to half (metres, > 0).
  float fadeHeight = 4.0f;
  /// Shadow colour (alpha is taken from opacity).
  Color color{0.05f, 0.05f, 0.15f, 1.0f};
  /// Offset from the object's position in world space (x and z only; y is ignored).
  Vec3 offset{0};

  /// Data keys: the public fields above.
  static void Describe(FieldList<BlobShadow>& f);

  /// Centre of the disc in the world now.
  Vec3 center() const;
  /// Current radius (shrunk by height) in metres.
  float currentRadius() const;
  /// Current centre darkness (faded by height), 0..1.
  float currentOpacity() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float HeightFraction() const;
};

}  // namespace engine
