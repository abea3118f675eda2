#include "services/backends/DesktopServicesHost.h"

#include "engine/core/HideFlags.h"
#include "engine/core/Objects.h"
#include "toolkit/ObjectExtensions.h"

namespace QuorvinExtra {

DesktopServicesHost& DesktopServicesHost::Get() {
  // The handle goes dead with the engine that owned the object, so the next engine makes its own host.
  if (DesktopServicesHost* host = current_.Get()) return *host;
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  go->hideFlags = engine::kHideAndDontSave;
  engine::DontDestroyOnLoad(*go);
  DesktopServicesHost* host = go->AddComponent<DesktopServicesHost>();
  current_ = host;
  return *host;
}

void DesktopServicesHost::After(double seconds, std::function<void()> fn) {
  ObjectExtensions::KLOVWait(Get(), static_cast<float>(seconds), false, std::move(fn));
}

}  // namespace QuorvinExtra
