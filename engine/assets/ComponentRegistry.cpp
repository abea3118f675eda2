/*
 * Keeps the process-wide table of component types and turns JSON entries into components. Types
 * are owned in registration order, and a second map points into that list by block key, so adding
 * or removing a type has to keep the two in step. A JSON entry goes through Resolve to its type,
 * which then builds the component and fills it before the object receives it. Lookups answer null
 * when nothing matches, and only Resolve reports why.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/assets/NameSuggestion.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

namespace engine {

std::vector<std::unique_ptr<ComponentType>>& ComponentRegistry::Types() {
  // Owned one by one: templates hold pointers to their types while they build.
  static std::vector<std::unique_ptr<ComponentType>> types;
  return types;
}

std::map<std::string, const ComponentType*, std::less<>>& ComponentRegistry::BlockKeys() {
  // Layouts look a type up by block key for every key of every node.
  static std::map<std::string, const ComponentType*, std::less<>> keys;
  return keys;
}

void ComponentRegistry::Add(ComponentType type) {
  // Only names are compared, so one C++ type may be registered under two names, and both stay
  // listed.
  for (const auto& existing : Types()) {
    if (existing->name() != type.name()) continue;
    if (existing->type() != type.type()) {
      Log::Error("ComponentRegistry: \"" + type.name() +
                 "\" is already the name of another component type; kept the first");
    } else if (type.onePerWorld()) {
      // The flag is only ever raised here: registering again without OnePerWorld does not clear
      // it.
      existing->SetOnePerWorld(true);
    }
    return;
  }
  Types().push_back(std::make_unique<ComponentType>(std::move(type)));
  // emplace leaves an existing key alone. "A_B" and "AB" both give the key "aB", which stays with
  // whichever came first, while Find still reaches both by name.
  BlockKeys().emplace(Types().back()->blockKey(), Types().back().get());
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  for (const auto& t : Types()) {
    if (t->name() == name) return t.get();
  }
  return nullptr;
}

const ComponentType* ComponentRegistry::FindByBlockKey(std::string_view key) {
  auto& keys = BlockKeys();
  auto it = keys.find(key);
  return it == keys.end() ? nullptr : it->second;
}

// For a C++ type registered under several names, this gives the one registered first.
const ComponentType* ComponentRegistry::FindFor(const Component& component) {
  for (const auto& t : Types()) {
    if (t->IsInstance(component)) return t.get();
  }
  return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& t : Types()) names.push_back(t->name());
  std::sort(names.begin(), names.end());
  return names;
}

void ComponentRegistry::Unregister(std::string_view name) {
  auto& types = Types();
  types.erase(std::remove_if(types.begin(), types.end(), [&](const auto& t) { return t->name() == name; }),
              types.end());
  // The first type registered under a block key keeps it, as FindByBlockKey always found.
  auto& keys = BlockKeys();
  // The map still points at the types just erased, so it is rebuilt from the survivors in
  // registration order. A key the removed type held passes to the next type sharing it.
  keys.clear();
  for (const auto& t : types) keys.emplace(t->blockKey(), t.get());
}

const ComponentType* ComponentRegistry::Resolve(const nlohmann::json& entry, const LoadContext& ctx) {
  if (!entry.is_object()) {
    ctx.Expected("a component entry {\"type\": ..., fields...}", entry);
    return nullptr;
  }
  auto it = entry.find("type");
  if (it == entry.end()) {
    ctx.Error("a component entry needs \"type\", the component's registered name");
    return nullptr;
  }
  if (!it->is_string()) {
    ctx.Child("type").Expected("a component type name", *it);
    return nullptr;
  }
  const std::string& name = it->get_ref<const std::string&>();
  if (const ComponentType* t = Find(name)) return t;
  ctx.Child("type").Error("unknown component type \"" + name + "\"" + NameSuggestion::Hint(name, Names()) +
                          "; register it with ComponentRegistry::Register<T>(\"" + name + "\")");
  return nullptr;
}

// Returns the first match in scene and hierarchy order. The world is touched only after hasWorld()
// confirms there is one.
Component* ComponentRegistry::FindLive(const ComponentType& type) {
  Engine* engine = Engine::TryCurrent();
  if (!engine || !engine->hasWorld()) return nullptr;
  for (Scene* scene : engine->world().loadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      for (Component* c : root->GetComponentsInChildren<Component>(true)) {
        if (c->IsAlive() && type.IsInstance(*c)) return c;
      }
    }
  }
  return nullptr;
}

// Uses Make and Apply rather than ComponentType::Create, which would attach the component before
// its fields were read.
Component* ComponentRegistry::AddFromJson(GameObject& object, const nlohmann::json& entry, const LoadContext& ctx) {
  const ComponentType* type = Resolve(entry, ctx);
  if (!type) return nullptr;
  std::unique_ptr<Component> c = type->Make();
  type->Apply(*c, entry, ctx);
  return object.AddComponent(std::move(c));
}

}  // namespace engine
