/*
 * Turns a live object tree into JSON by depth-first recursion. WriteNode copies an object's
 * properties into a TemplateNode, lets its field list write them, then adds the components and one
 * nested node per child. The context goes down unchanged, so references at every depth are
 * relative to the root given to ToJson.
 */
#include "engine/assets/TreeWriter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateNode.h"
#include "engine/assets/TypeName.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

nlohmann::json WriteNode(const GameObject& object, const WriteContext& ctx, LoadReport& report) {
  TemplateNode props;
  const Transform& t = object.transform();
  props.name = object.name();
  props.active = object.activeSelf();
  props.layer = object.layer;
  props.tag = object.tag;
  // Local values, because each node is nested in its parent's node.
  props.position = t.localPosition();
  props.rotation = t.localRotation();
  props.scale = t.localScale();
  nlohmann::json node = FieldList<TemplateNode>::Of().Write(props);
  nlohmann::json components = nlohmann::json::array();
  for (const auto& owned : object.components()) {
    const Component& c = *owned;
    // Components no longer alive can still be in the list; they are skipped without a warning.
    if (!c.IsAlive()) continue;
    if (const ComponentType* type = ComponentRegistry::FindFor(c)) {
      components.push_back(type->ToJson(c, ctx));
    } else {
      report.Warning("object \"" + object.name() + "\"", "",
                     "the component " + TypeName::Of(typeid(c)) + " is not registered and is not copied");
    }
  }
  // An empty list leaves the key out altogether.
  if (!components.empty()) node["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* child : t.children()) children.push_back(WriteNode(child->gameObject(), ctx, report));
  if (!children.empty()) node["children"] = std::move(children);
  return node;
}

}  // namespace

nlohmann::json TreeWriter::ToJson(const GameObject& root, LoadReport& report) {
  return WriteNode(root, WriteContext{&root.transform()}, report);
}

}  // namespace engine
