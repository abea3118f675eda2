#pragma once
// Her skin: one continuous body made of soft shapes (a smooth union of rounded cones and ellipsoids, one
// group per bone) meshed as a whole, with a skirt, hair with a high ponytail, pom-poms and the features of
// her face meshed as layers of their own. Each vertex of the body follows the bones whose shapes lie
// nearest (up to four, weighted by distance); the other layers ride on one bone each. The shapes are
// modelled with her arms and legs a little apart, which is the skin's bind pose, so no limb is ever welded
// to her body.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/SkinnedMesh.h"

namespace chargen {

/// A part of the skin drawn with one material.
struct SkinLook {
  /// The submesh's name ("Skin", "Top", "Mouth.Smile", ...).
  const char* submesh;
  /// Whether the dark outline goes round it.
  bool outline;
  /// Hidden until the game shows it (the alternative mouths).
  bool hidden;
};

/// A bone of the skin that is no limb of the doll: the ponytail's, a plain child object swung by the look
/// code (CheerPonytail), upright in the body frame at rest.
struct TailBone {
  /// The object's name.
  const char* name;
  /// The tail bone it hangs from (an index into TailBones()), -1 for the Head.
  int parent;
  /// Where it sits at rest, body frame, metres.
  engine::Vec3 restPosition;
  /// From the bone to the end of the stretch of tail it carries, at rest.
  engine::Vec3 reach;
};

class CheerleaderSkin {
 public:
  /// The skin's file under the assets folder.
  static constexpr const char* kFile = "characters/Cheerleader.skin";
  /// The submeshes in the skin's order.
  static std::span<const SkinLook> Looks();
  /// Builds the skin (deterministic: the same tables give the same mesh bit for bit). Bones are named by
  /// their path below her root (BonePaths()).
  static std::shared_ptr<engine::SkinnedMesh> Build();
  /// The ponytail's bones, the first on the Head, each after its parent.
  static std::span<const TailBone> TailBones();
  /// The skin's bones by their path below her root: the limbs in the order of CheerleaderLayout::Limbs(),
  /// then the ponytail's.
  static std::vector<std::string> BonePaths();
  /// Where a hat sits: the top of her hair, in the Head bone's space at rest.
  static engine::Vec3 HeadTop();
};

}  // namespace chargen
