#pragma once
// A labelled marker component, found again by its label.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace QuorvinExtra {

class DummyBehaviour : public engine::Component {
 public:
  /// Never null; empty by default.
  std::string label;

  /// Adds the component to `go` with `label` (an absent label becomes the empty text).
  static DummyBehaviour* Add(engine::GameObject& go, const char* label);
  static DummyBehaviour* Add(engine::GameObject& go, const std::string& label) { return Add(go, label.c_str()); }
  /// The component already on `go`, else a new one with `newLabel`.
  static DummyBehaviour* Get(engine::GameObject& go, const std::string& newLabel);
  /// A new object called `name` carrying a DummyBehaviour with `label`.
  static DummyBehaviour* Create(const std::string& name, const std::string& label);
  /// The first one in the open scenes whose label equals `label` (case-sensitive), or null.
  static DummyBehaviour* Search(const std::string& label);
  /// Every one with that label, in scene order.
  static std::vector<DummyBehaviour*> SearchAll(const std::string& label);
  /// Ordinal equality of the label and `s`.
  bool IsLabel(const std::string& s) const { return label == s; }
};

}  // namespace QuorvinExtra
