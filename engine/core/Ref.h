#pragma once
// Weak, checked handle to an Object. A handle to a destroyed object tests false, so "exists and is
// alive" is one test. Anything kept across frames holds a Ref, never a raw pointer.

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The object, or null when it was never set or has been destroyed.
  T* Get() const { return static_cast<T*>(ObjectTable::Lookup(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when the handle was set to something (alive or not): the plain reference test.
  bool IsSet() const { return id_.index != 0; }
  /// Forgets the object.
  void Reset() { id_ = {}; }
  ObjectId id() const { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  ObjectId id_;
};

/// Handle to any object.
template <class T>
Ref<T> MakeRef(T* object) {
  return Ref<T>(object);
}

}  // namespace engine
