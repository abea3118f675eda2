#pragma once
// Builds the cheerleader as a live object tree from CheerleaderLayout: the root at her feet with the
// Animator and the Doll, twenty jointed limbs named after their bones, the locators, the body mesh and a
// blob shadow. The template file is this tree written out, so the two cannot drift apart.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace chargen {

class CheerleaderBuilder {
 public:
  /// Name of the root object and of the template.
  static constexpr const char* kName = "Cheerleader";
  /// Name of the pose library the doll uses.
  static constexpr const char* kPoseLibrary = "CheerPoses";

  /// Builds her standing at the origin of `parent` (null: a scene root) and returns the root.
  static engine::GameObject* Build(engine::Transform* parent = nullptr);

 private:
  static void AddLimbs(engine::GameObject& root);
  static void AddLocators(engine::GameObject& root);
  static void AddAnimator(engine::GameObject& root);
  // The game's own parts: the animator front, the rig and the cheerleader with her locators.
  static void AddGameParts(engine::GameObject& root);
  static void AddDoll(engine::GameObject& root);
};

}  // namespace chargen
