#pragma once
// A ready-made holder of named operations for objects that are not screens (a popup's own root, a test).

#include "engine/core/Component.h"
#include "engine/ui/UiOperationTarget.h"

namespace engine {

class UiOperations : public Component, public UiOperationTarget {};

}  // namespace engine
