/*
 * Builds the object tree of a recipe from its C++ builder or its JSON node. Build opens a Scope,
 * BuildNode creates or nests objects, and ApplyNode sets properties, components, children and
 * overrides, calling back into BuildNode and itself for deeper nodes. Component entries queue in
 * the Scope until Build runs ApplyFields. A nested template goes through Build with its own Scope,
 * so its fields are filled before those of the template around it.
 */
#include "engine/assets/TemplateBuilder.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/NameSuggestion.h"
#include "engine/assets/ObjectPath.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateNode.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* TemplateBuilder::Build(const Template& recipe, Transform* parent) {
  const std::string& name = recipe.name();
  // building_ holds the templates still under construction, so using one twice side by side is
  // fine, but A using B using A is refused with the chain "A -> B -> A". The size test stops long
  // chains without a repeat.
  if (std::find(building_.begin(), building_.end(), name) != building_.end() ||
      static_cast<int>(building_.size()) >= kMaxDepth) {
    std::string chain;
    for (const std::string& n : building_) chain += n + " -> ";
    report_.Error(recipe.source(), "", "template cycle: " + chain + name + "; the nested copy is left out");
    return nullptr;
  }
  // Every path from here must reach the pop_back below; a name left behind would make the next
  // build of that template look like a cycle.
  building_.push_back(name);
  const nlohmann::json* node = recipe.Json(report_);
  LoadContext ctx(report_, recipe.source());
  Scope scope;
  GameObject* root = nullptr;
  if (recipe.builder()) {
    root = recipe.builder()(parent);
    if (!root) {
      report_.Error(recipe.source(), "", "the C++ builder of template \"" + name + "\" made no object");
    } else if (node) {
      scope.root = &root->transform();
      if (node->is_object() && node->contains("template")) {
        ctx.Child("template").Error("the overrides of a C++ template cannot name another template; ignored");
      }
      ApplyNode(*root, *node, ctx, scope);
    }
  } else if (node) {
    root = BuildNode(*node, ctx, parent, name, scope);
  }
  // Runs once the whole structure of this template stands, and while the recipe's JSON, which the
  // pending entries point into, is still held.
  ApplyFields(scope);
  building_.pop_back();
  return root;
}

GameObject* TemplateBuilder::BuildNode(const nlohmann::json& node, const LoadContext& ctx, Transform* parent,
                                       const std::string& defaultName, Scope& scope) {
  if (!node.is_object()) {
    ctx.Expected("an object node {\"name\": ..., \"components\": [...], ...}", node);
    return nullptr;
  }
  GameObject* object = nullptr;
  if (auto it = node.find("template"); it != node.end()) {
    LoadContext at = ctx.Child("template");
    if (!it->is_string()) {
      at.Expected("a template name", *it);
      return nullptr;
    }
    const std::string& other = it->get_ref<const std::string&>();
    const Template* recipe = TemplateRegistry::Find(other);
    if (!recipe) {
      at.Error("unknown template \"" + other + "\"" + NameSuggestion::Hint(other, TemplateRegistry::Names()) +
               "; the object is left out");
      return nullptr;
    }
    // The nested template keeps its own name unless this node sets one; defaultName is for newly
    // created objects.
    object = Build(*recipe, parent);
    // Without the object, this node's components and children are skipped as well.
    if (!object) return nullptr;
  } else {
    object = GameObject::Create(defaultName, parent);
  }
  // The first object made is the template's root, and it is recorded before its children are
  // built, so they leave it alone. For a C++ recipe Build has already set it.
  if (!scope.root) scope.root = &object->transform();
  ApplyNode(*object, node, ctx, scope);
  return object;
}

void TemplateBuilder::ApplyNode(GameObject& object, const nlohmann::json& node, const LoadContext& ctx, Scope& scope) {
  TemplateNode props;
  // The structure keys are this builder's; the rest are the object's properties.
  if (!FieldList<TemplateNode>::Of().Read(props, node, ctx, {"template", "components", "children", "overrides"})) {
    return;
  }
  props.ApplyTo(object, ctx);
  if (auto it = node.find("components"); it != node.end()) ApplyComponents(object, *it, ctx.Child("components"), scope);
  if (auto it = node.find("children"); it != node.end()) {
    LoadContext at = ctx.Child("children");
    if (!it->is_array()) {
      at.Expected("an array of object nodes", *it);
    } else {
      // The result is ignored on purpose of the loop: a child that fails has been reported, and
      // its siblings are still built.
      for (size_t i = 0; i < it->size(); ++i)
        BuildNode((*it)[i], at.Child(i), &object.transform(), "GameObject", scope);
    }
  }
  // Comes after the children so that a path can also name an object this node has just added.
  if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(object, *it, ctx.Child("overrides"), scope);
}

void TemplateBuilder::ApplyComponents(GameObject& object, const nlohmann::json& list, const LoadContext& ctx,
                                      Scope& scope) {
  if (!list.is_array()) {
    ctx.Expected("an array of component entries", list);
    return;
  }
  // An entry fills the first component of its type this list has not used yet (a nested template's own),
  // and adds one when there is none: two entries of one type address the object's first two.
  std::vector<const Component*> used;
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext at = ctx.Child(i);
    const ComponentType* type = ComponentRegistry::Resolve(list[i], at);
    if (!type) continue;
    Component* target = nullptr;
    for (const auto& c : object.components()) {
      // With two live components of the type, entry one takes the first, entry two the second, and
      // entry three finds none and goes on to create one.
      if (c->IsAlive() && type->IsInstance(*c) && std::find(used.begin(), used.end(), c.get()) == used.end()) {
        target = c.get();
        break;
      }
    }
    // Checked after the search above, so an entry may still fill a one-per-world component that
    // its own object already has.
    if (!target && type->onePerWorld()) {
      if (const Component* live = ComponentRegistry::FindLive(*type)) {
        const Transform& top = live->transform().root();
        std::string where = top.gameObject().name();
        // Skipped when the component sits on the top object, whose relative path would be ".";
        // otherwise the place reads like "Top/Model/Root".
        if (&top != &live->transform()) where += "/" + ObjectPath::Of(top, live->transform()).value_or("?");
        at.Error("a " + type->name() + " already runs (on \"" + where +
                 "\") and a world holds only one; this one is left out");
        continue;
      }
    }
    if (!target) target = type->Create(object);
    used.push_back(target);
    // Stores a pointer into the recipe's JSON, not a copy, so list must live until ApplyFields.
    // The used list is per call, so an override can queue a second entry for the same component,
    // applied after the first.
    scope.pending.push_back({Ref<Component>(target), type, &list[i], at});
  }
}

void TemplateBuilder::ApplyOverrides(GameObject& object, const nlohmann::json& overrides, const LoadContext& ctx,
                                     Scope& scope) {
  if (!overrides.is_object()) {
    ctx.Expected("an object of {\"path/below/this/object\": {changes}}", overrides);
    return;
  }
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    // The whole path is one key, so "Model/Root" shows in the pointer as "Model~1Root".
    LoadContext at = ctx.Child(it.key());
    // Paths here start at the object holding the overrides, which need not be the template's root.
    GameObject* target = ObjectPath::Find(object.transform(), it.key());
    if (!target) {
      at.Error("no object at \"" + it.key() + "\" below \"" + object.name() + "\"; override ignored");
      continue;
    }
    // Reported, but the other changes in the entry are still applied.
    if (it->is_object() && it->contains("template")) {
      at.Child("template").Error("an override changes an existing object and cannot name a template; ignored");
    }
    ApplyNode(*target, *it, at, scope);
  }
}

void TemplateBuilder::ApplyFields(const Scope& scope) {
  for (const PendingFields& p : scope.pending) {
    // A component that is gone by now is skipped. The contexts were made without a root, so it is
    // added here for resolving object paths.
    if (Component* c = p.component.Get()) p.type->Apply(*c, *p.entry, p.ctx.WithRoot(scope.root));
  }
}

}  // namespace engine
