/*
 * Finds the first DebugUI under the active scene's roots, asking for inactive ones too so a hidden
 * panel can come back, and switches its object's active state.
 */
#include "ui/DebugUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "ui/DebugUI.h"

namespace QuorvinExtra {

void DebugUtils::ToggleDebugUI(std::optional<bool> forceValue) {
  DebugUI* panel = nullptr;
  for (engine::GameObject* root : engine::ActiveSceneRoots()) {
    if ((panel = root->GetComponentInChildren<DebugUI>(true))) break;
  }
  if (!panel) return;
  engine::GameObject& g = panel->gameObject();
  g.SetActive(forceValue ? *forceValue : !g.activeSelf());
}

}  // namespace QuorvinExtra
