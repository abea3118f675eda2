/*
 * Reads the plain properties of a template node and puts them on an object. Describe ties each
 * JSON key to a member, and ApplyTo then sets the members that were given, so a new property needs
 * a line in both.
 */
#include "engine/assets/TemplateNode.h"

#include "engine/core/GameObject.h"

namespace engine {

void TemplateNode::Describe(FieldList<TemplateNode>& f) {
  f.Add("name", &TemplateNode::name)
      .Add("active", &TemplateNode::active)
      .Add("layer", &TemplateNode::layer)
      .Add("tag", &TemplateNode::tag)
      .Add("position", &TemplateNode::position)
      .Add("rotation", &TemplateNode::rotation)
      .Add("scale", &TemplateNode::scale);
}

void TemplateNode::ApplyTo(GameObject& object, const LoadContext& ctx) const {
  if (name) {
    object.SetName(*name);
    // Components carry their object's name; keep them in step when an override renames.
    for (const auto& c : object.components()) c->SetName(*name);
  }
  // The tests here ask whether a value was given, not what it is, so layer 0 or active false is
  // applied too.
  if (tag) object.tag = *tag;
  if (layer) {
    // A layer of 32 is reported and the object keeps the one it had.
    if (*layer >= 0 && *layer <= 31) {
      object.layer = *layer;
    } else {
      ctx.Child("layer").Error("expected a layer in [0, 31], got " + std::to_string(*layer));
    }
  }
  Transform& t = object.transform();
  if (position) t.SetLocalPosition(*position);
  if (rotation) t.SetLocalRotation(*rotation);
  if (scale) t.SetLocalScale(*scale);
  // Last, so that anything reacting to the activation finds the name, layer and transform already
  // set.
  if (active) object.SetActive(*active);
}

}  // namespace engine
