#pragma once
// A wearable hat template: its root, its shop icon and its name. The cheerleader puts the selected pack's
// hat under her hat locator.

#include <string>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Hat : public engine::Component {
 public:
  /// The hat's model root.
  engine::Ref<engine::Transform> root;
  /// The shop icon (a sprite name under assets/ui/).
  std::string icon;
  std::string hatName;

  static void Describe(engine::FieldList<Hat>& f) {
    f.Add("root", &Hat::root).Add("icon", &Hat::icon).Add("hatName", &Hat::hatName);
  }
};
