#pragma once
// Behaviour attached to a GameObject, driven by the engine's callbacks. Callbacks run in this order over
// a component's life: Awake (once, when its object is first active), OnEnable (on every activation),
// Start (before its first Update), then per frame FixedUpdate / Update / LateUpdate, OnDisable (on every
// deactivation) and OnDestroy (once, if it ever woke).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() : Object("") {}
  ~Component() override;

  /// The object this component is attached to.
  GameObject& gameObject() const { return *owner_; }
  /// Its object's transform.
  Transform& transform() const;

  /// The component's own enabled flag.
  bool enabled() const { return enabled_; }
  /// Enables or disables the component (OnEnable/OnDisable follow when its object is active).
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy: the component receives updates.
  bool isActiveAndEnabled() const { return live_; }

  /// Shortcut for gameObject().GetComponent<T>().
  template <class T, class G = GameObject>
  T* GetComponent() const {
    return static_cast<G*>(owner_)->template GetComponent<T>();
  }

  /// Starts a routine owned by this component: it runs at once up to its first wait. Starting on an
  /// inactive object logs a warning and runs nothing.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one routine of this component.
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine of this component.
  void StopAllRoutines();

  // Engine callbacks. Default: nothing.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame three: a class that leaves one empty drops out of its pass after the first call (an
  // override calls its own base class's version, never these).
  virtual void Update() { quietPasses_ |= kQuietUpdate; }
  virtual void FixedUpdate() { quietPasses_ |= kQuietFixedUpdate; }
  virtual void LateUpdate() { quietPasses_ |= kQuietLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// A contact pair involving this object's collider or body began touching in the last physics step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  /// Another collider entered a trigger this object is part of (or this object entered a trigger).
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  int routineCount_ = 0;
  // Per-frame passes whose callback this component's class leaves empty (bits by pass), and its place in
  // each pass's list of live components (npos: not listed).
  static constexpr uint8_t kQuietFixedUpdate = 1, kQuietUpdate = 2, kQuietLateUpdate = 4;
  uint8_t quietPasses_ = 0;
  size_t liveIndex_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

}  // namespace engine

// Components are used together with their objects; spare every caller the second include.
#include "engine/core/GameObject.h"
