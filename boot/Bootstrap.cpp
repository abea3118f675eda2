#include "boot/Bootstrap.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "services/AdsCore.h"
#include "services/AnalyticsCore.h"
#include "services/EasyMobileHelper.h"
#include "services/GPGSHelper.h"
#include "services/NotificationsCore.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/SuperLog.h"

namespace {

void LogCore(const std::string& text) { QuorvinExtra::SuperLog::Log(text, nullptr, "Core", engine::Color::Magenta()); }

}  // namespace

void Bootstrap::Awake() {
  SingletonMono<Bootstrap>::Awake();
  engine::DontDestroyOnLoad(gameObject());
  LogCore("Bootstraping...");
  InitStuffs();
  InitWait();
}

void Bootstrap::AddLoadWaiter(const std::string& tag) { loadWaiters_.push_back(tag); }

void Bootstrap::AddLoadWaiter(const std::string& tag, engine::Wait instruction) {
  AddLoadWaiter(tag);
  // The routine belongs to this component, which outlives start-up, so `this` stays valid in it.
  QuorvinExtra::ObjectExtensions::KLOVWait(*this, std::move(instruction), [this, tag] { RemoveLoadWaiter(tag); });
}

void Bootstrap::RemoveLoadWaiter(const std::string& tag) {
  auto it = std::find(loadWaiters_.begin(), loadWaiters_.end(), tag);
  if (it != loadWaiters_.end()) loadWaiters_.erase(it);
}

void Bootstrap::InitStuffs() {
  // The order matters: the runtime hosts the ads and notification modules, and ads report to analytics.
  QuorvinExtra::EasyMobileHelper::Init();
  QuorvinExtra::GPGSHelper::DoInit();
  QuorvinExtra::AnalyticsCore::Init();
  QuorvinExtra::AdsCore::Init();
  QuorvinExtra::NotificationsCore::Init();
}

void Bootstrap::InitWait() {
  using QuorvinExtra::ObjectExtensions;
  AddLoadWaiter(kTinyWaiterTag);
  ObjectExtensions::KLOVWait(*this, kTinyWaitSeconds, false, [this] { RemoveLoadWaiter(kTinyWaiterTag); });
  // No time-out on purpose: a service that never reports back keeps the game in the boot scene.
  ObjectExtensions::KLOVWait(*this, engine::Wait::Until([this] { return loadWaiters_.empty(); }), [this] {
    PostInitStuffs();
    LoadScene();
  });
}

void Bootstrap::PostInitStuffs() {
  LogCore("Bootstraping post init...");
  QuorvinExtra::AdsCore::PostInit();
  QuorvinExtra::NotificationsCore::PostInit();
}

void Bootstrap::LoadScene() {
  LogCore("Loading GameScene...");
  sceneLoad_ = engine::SceneManager::LoadSceneAsync(kGameSceneName);
  sceneLoad_->allowSceneActivation = true;
}
