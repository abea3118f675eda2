#pragma once
// The object properties of a template node. Every one is optional: on a new object a missing one keeps
// the object's default, on an overridden object it keeps what the nested template set.

#include <optional>
#include <string>

#include "engine/assets/FieldList.h"
#include "engine/math/Types.h"

namespace engine {

class GameObject;

struct TemplateNode {
  /// The object's name.
  std::optional<std::string> name;
  /// The object's own active flag.
  std::optional<bool> active;
  /// Physics layer, 0..31.
  std::optional<int> layer;
  /// Designer tag.
  std::optional<std::string> tag;
  /// Local position.
  std::optional<Vec3> position;
  /// Local rotation (Euler degrees in JSON).
  std::optional<Quat> rotation;
  /// Local scale.
  std::optional<Vec3> scale;

  /// The JSON keys of the properties.
  static void Describe(FieldList<TemplateNode>& f);

  /// Sets the given properties on `object` (its activation last); a bad layer is reported at ctx.
  void ApplyTo(GameObject& object, const LoadContext& ctx) const;
};

}  // namespace engine
