/*
 * Builds the game's jobs, connects them to events and commands while the scene lives, and starts
 * the first level.
 */
#include "game/GameController.h"

#include "engine/core/Engine.h"
#include "services/GameSettings.h"

GameController::GameController() : checks_(*this), flow_(*this, checks_), shop_(*this, flow_), debug_(*this) {
  // The shop takes the flow in its constructor, so the flow can be given the shop only once both
  // exist.
  flow_.SetShop(&shop_);
}

GameController::~GameController() = default;

void GameController::Awake() {
  SingletonMono::Awake();
  flow_.Listen();
  debug_.RegisterScriptCommands();
  // The callback captures this object, so the id is kept for OnDestroy to remove it.
  notificationsListener_ =
      QuorvinExtra::GameSettings::NotificationsChanged().Add([this] { OnNotificationSettingsChanged(); });
}

void GameController::OnDestroy() {
  debug_.UnregisterScriptCommands();
  flow_.Unlisten();
  QuorvinExtra::GameSettings::NotificationsChanged().Remove(notificationsListener_);
  SingletonMono::OnDestroy();
}

void GameController::Start() {
  engine::Engine::Current().targetFrameRate = 60;
  checks_.StartGameChecks();
  flow_.Play(PlayType::Latest);
  checks_.DevCheck();
}
