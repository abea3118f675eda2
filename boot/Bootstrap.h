#pragma once
// The one component of the boot scene. When it wakes it brings the platform services up in a fixed order,
// waits until every service that finishes later has removed its load waiter (and at least 0.1 s of game
// time has passed), runs the services' post-initialisation and loads "GameScene". Its object survives the
// scene change and lives for the whole run, so late waiter removals stay harmless.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "services/LoadWaiterHost.h"
#include "toolkit/SingletonMono.h"

class Bootstrap : public QuorvinExtra::SingletonMono<Bootstrap>, public QuorvinExtra::LoadWaiterHost {
 public:
  /// The scene start-up loads.
  static constexpr const char* kGameSceneName = "GameScene";
  /// The waiter that keeps the game scene back for a minimum time even when no service waits.
  static constexpr const char* kTinyWaiterTag = "tiny";
  /// Game time the "tiny" waiter holds (seconds).
  static constexpr float kTinyWaitSeconds = 0.1f;

  /// The start-up sequence (see the file comment); a deriving class calls it first.
  void Awake() override;

  void AddLoadWaiter(const std::string& tag) override;
  void AddLoadWaiter(const std::string& tag, engine::Wait instruction) override;
  void RemoveLoadWaiter(const std::string& tag) override;

  /// Tags still holding the game scene back, in the order they were added.
  const std::vector<std::string>& loadWaiters() const { return loadWaiters_; }
  /// The load of "GameScene" once it has started, else null.
  const std::shared_ptr<engine::AsyncOperation>& sceneLoad() const { return sceneLoad_; }

 private:
  void InitStuffs();
  void InitWait();
  void PostInitStuffs();
  void LoadScene();

  std::vector<std::string> loadWaiters_;
  std::shared_ptr<engine::AsyncOperation> sceneLoad_;
};
