/*
 * Changes an object's own state and leaves the consequences to the World of the current engine,
 * which is told of new components, flag changes and parent changes. Find is different: it walks
 * the loaded scenes itself. Both paths go through Engine::Current(), so they need an engine to
 * exist.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().world().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  for (Scene* s : Engine::Current().world().loadedScenes()) {
    std::vector<Transform*> stack;
    // Pushed in reverse so that the first root, and further down the first child, is popped first.
    for (auto it = s->GetRootGameObjects().rbegin(); it != s->GetRootGameObjects().rend(); ++it)
      stack.push_back(&(*it)->transform());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject& g = t->gameObject();
      // Skipping an inactive object also leaves its whole subtree unvisited.
      if (!g.activeInHierarchy()) continue;
      if (g.name() == name) return &g;
      for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and name are set before the World hears of the component, which may wake during that
  // call.
  c->owner_ = this;
  c->SetName(name());
  components_.push_back(std::move(component));
  Engine::Current().world().OnComponentAttached(*c);
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  Engine::Current().world().OnActiveChanged(*this, active);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* c : transform_.children()) c->gameObject().SetSceneRecursive(scene);
}

void GameObject::OnParentChanged() { Engine::Current().world().OnParentChanged(*this); }

}  // namespace engine
