#pragma once
// What writing fields back to JSON needs to know: the template root that object references are written
// relative to (null outside templates, where references are written as null).

namespace engine {

class Transform;

/// Options of a JSON write.
struct WriteContext {
  /// Root that Ref<> fields are written relative to.
  const Transform* root = nullptr;
};

}  // namespace engine
