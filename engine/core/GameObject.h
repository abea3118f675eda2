#pragma once
// A named object in a scene: an active flag, a Transform (its place in the hierarchy) and components.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HideFlags.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  /// Creates an active object at the root of the active scene, or under `parent` (local pose zero).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// The first active object with this name in the open scenes, or null.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  /// Adds a component of type T built from the arguments; it wakes at once if the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds an already built component.
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  /// First component of type T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsAlive())
        if (auto* t = As<T>(c.get())) return t;
    }
    return nullptr;
  }
  /// The component as a T, or null. A final T is exactly its dynamic type, which is cheaper to compare than
  /// dynamic_cast is to walk (the UI asks every object of its canvases for its RectTransform every frame).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  /// Every component of type T on this object.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->IsAlive())
        if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// First T on this object or its descendants (depth first); inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children()) {
      if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  /// Every T on this object and its descendants, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(includeInactive, out);
    return out;
  }
  /// First T on this object or its ancestors; inactive ones only when asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      const GameObject& g = t->gameObject();
      if (!includeInactive && !g.activeInHierarchy()) continue;
      if (T* c = g.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  /// Every T on this object and its ancestors, nearest first.
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Transform* t = &transform_; t; t = t->parent()) {
      const GameObject& g = t->gameObject();
      if (!includeInactive && !g.activeInHierarchy()) continue;
      for (T* c : g.GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  /// The component list in the order they were added (including ones queued for destruction).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Turns the object on or off; children follow through activeInHierarchy.
  void SetActive(bool active);
  /// The object's own flag.
  bool activeSelf() const { return activeSelf_; }
  /// True when this object and all its ancestors are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }

  /// The scene the object belongs to (null once destroyed).
  Scene* scene() const { return scene_; }

  /// Physics layer, 0..31.
  int layer = 0;
  /// Designer tag.
  std::string tag = "Untagged";
  /// Editor and save visibility flags.
  uint32_t hideFlags = kHideNone;

 private:
  friend class World;
  friend class Transform;
  friend class SceneManager;
  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* scene);
  void OnParentChanged();
  template <class T>
  void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* c : transform_.children()) c->gameObject().CollectInChildren<T>(includeInactive, out);
  }

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool constructing_ = false;  // built inside a construction scope: lifecycle waits for its end
  size_t storeIndex_ = 0;
};

}  // namespace engine

namespace engine {

/// Transforms are not Objects of their own: a handle to one is a handle to its game object.
template <>
class Ref<Transform> {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(Transform* t) : object_(t ? &t->gameObject() : nullptr) {}

  /// The transform, or null when unset or when its object has been destroyed.
  Transform* Get() const {
    GameObject* g = object_.Get();
    return g ? &g->transform() : nullptr;
  }
  Transform* operator->() const { return Get(); }
  Transform& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsSet() const { return object_.IsSet(); }
  void Reset() { object_.Reset(); }
  ObjectId id() const { return object_.id(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  friend bool operator==(const Ref& a, const Transform* b) { return a.Get() == b; }

 private:
  Ref<GameObject> object_;
};

}  // namespace engine
