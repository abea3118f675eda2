/*
 * Builds the boot scene on demand and starts a run by loading it between the toolkit's before-load
 * and after-load hooks.
 */
#include "boot/BootScene.h"

#include "boot/Bootstrap.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "services/ServiceAssets.h"
#include "toolkit/Initialization.h"
#include "toolkit/PreloadObjectsResource.h"
#include "toolkit/ScriptingDefineResource.h"

namespace {

template <class T>
void RegisterAsset() {
  // Keeps a name that is already registered, so calling Register again, or after GameAssets has
  // registered it, changes nothing.
  if (!engine::DataAssetRegistry::Contains(T::kAssetName)) engine::DataAssetRegistry::Register<T>(T::kAssetName);
}

}  // namespace

void BootScene::Register() {
  engine::SceneManager::Register(
      kName, [](engine::Scene&) { engine::GameObject::Create(kBootstrapObjectName)->AddComponent<Bootstrap>(); });
  RegisterAsset<QuorvinExtra::PreloadObjectsResource>();
  RegisterAsset<QuorvinExtra::ScriptingDefineResource>();
  QuorvinExtra::ServiceAssets::Register();
}

void BootScene::StartRun() {
  // Registration has to come first, because the load finds the scene by name.
  Register();
  QuorvinExtra::Initialization::OnBeforeSceneLoadRuntimeMethod();
  engine::SceneManager::LoadSceneNow(kName);
  QuorvinExtra::Initialization::OnAfterSceneLoadRuntimeMethod();
  QuorvinExtra::PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod();
}
