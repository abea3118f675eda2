#pragma once
// Marks its object hidden and never saved, and removes itself when its scene goes away. Destroying it
// destroys its object's children.

#include <optional>

#include "engine/core/Component.h"

namespace QuorvinExtra {

class HideAndDontSaver : public engine::Component {
 public:
  /// Adds the component to `go`; with `overrideFlags` the object's hide flags are then set to them.
  static HideAndDontSaver* Set(engine::GameObject& go, std::optional<uint32_t> overrideFlags = std::nullopt);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  int unloadedToken_ = 0;
  int changedToken_ = 0;
};

}  // namespace QuorvinExtra
