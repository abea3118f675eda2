#pragma once
// Base of everything that lives in a scene: game objects and their components. Every object gets a
// checked id, so weak handles (Ref<T>) can tell a destroyed object from a live one across frames.

#include <cstdint>
#include <string>

namespace engine {

/// Slot index plus generation: stays unique for the life of the process.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend constexpr bool operator==(const ObjectId&, const ObjectId&) = default;
};

/// Base class of scene objects and components.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The object's name as designers see it.
  const std::string& name() const { return name_; }
  /// Renames the object.
  void SetName(std::string name) { name_ = std::move(name); }
  /// The checked id behind Ref<T>.
  ObjectId id() const { return id_; }
  /// A per-process unique number, increasing with creation order.
  int GetInstanceID() const { return instanceId_; }
  /// False once the object has been destroyed (immediately or at the end of the frame it was queued in).
  bool IsAlive() const { return alive_; }
  /// True after Destroy was called, before the end of the frame removes the object.
  bool IsPendingDestroy() const { return pendingDestroy_; }

 protected:
  explicit Object(std::string name);

 private:
  friend class World;
  friend class GameObject;
  void MarkDead();

  std::string name_;
  ObjectId id_;
  int instanceId_ = 0;
  bool alive_ = true;
  bool pendingDestroy_ = false;
};

/// Looks up live objects by id. A slot's generation moves on when its object dies, so stale ids miss.
class ObjectTable {
 public:
  /// Registers a new object and returns its id.
  static ObjectId Register(Object* object);
  /// Frees the slot of a dead object; later lookups of the id give null.
  static void Unregister(ObjectId id);
  /// The live object of an id, or null.
  static Object* Lookup(ObjectId id) {
    if (id.index == 0 || id.index >= capacity_) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  /// Number of live registered objects (for leak checks in tests).
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
  };
  static inline Slot* slots_ = nullptr;
  static inline uint32_t capacity_ = 0;
};

}  // namespace engine
