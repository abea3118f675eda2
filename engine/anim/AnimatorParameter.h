#pragma once
// A float parameter an Animator declares with its starting value: {"name": "win-a", "value": 0}.

#include <string>

#include "engine/assets/FieldList.h"

namespace engine {

/// A named float parameter and its value at start.
struct AnimatorParameter {
  /// The parameter's name, as SetFloat and GetFloat ask for it.
  std::string name;
  /// Starting value.
  float value = 0;

  /// Designer fields.
  static void Describe(FieldList<AnimatorParameter>& f) {
    f.Add("name", &AnimatorParameter::name).Add("value", &AnimatorParameter::value);
  }
};

}  // namespace engine
