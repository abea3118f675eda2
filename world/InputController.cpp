#include "world/InputController.h"

#include "engine/core/Engine.h"
#include "engine/input/KeyState.h"
#include "engine/input/TouchInput.h"
#include "game/GameController.h"
#include "game/GameEvents.h"

void InputController::Awake() {
  SingletonMono::Awake();
  GameEvents::Of().playerHolding = [self = engine::Ref<InputController>(this)] { return self && self->holding(); };
}

void InputController::OnDestroy() {
  if (GameEvents* events = GameEvents::Find()) events->playerHolding = nullptr;
  SingletonMono::OnDestroy();
}

void InputController::OnEnable() {
  Unsubscribe();  // never subscribed twice, however often it is enabled
  engine::TouchInput& touch = engine::Engine::Current().Service<engine::TouchInput>();
  engine::Ref<InputController> self(this);
  downToken_ = touch.fingerDown.Add([self](const engine::Finger& f) {
    if (InputController* me = self.Get()) me->OnFingerDown(f);
  });
  setToken_ = touch.fingerSet.Add([self](const engine::Finger& f) {
    if (InputController* me = self.Get()) me->OnFingerSet(f);
  });
  // A finger leaving does nothing: the late update clears the hold every frame.
  upToken_ = touch.fingerUp.Add([](const engine::Finger&) {});
}

void InputController::OnDisable() { Unsubscribe(); }

void InputController::Unsubscribe() {
  engine::Engine* e = engine::Engine::TryCurrent();
  engine::TouchInput* touch = e ? e->FindService<engine::TouchInput>() : nullptr;
  if (touch) {
    if (downToken_) touch->fingerDown.Remove(downToken_);
    if (setToken_) touch->fingerSet.Remove(setToken_);
    if (upToken_) touch->fingerUp.Remove(upToken_);
  }
  downToken_ = setToken_ = upToken_ = 0;
}

void InputController::OnFingerDown(const engine::Finger& finger) {
  if (!finger.startedOverGui) OnTap();
}

void InputController::OnFingerSet(const engine::Finger& finger) {
  if (finger.startedOverGui) return;
  if (holdingFingerIndex_ >= 0 && holdingFingerIndex_ != finger.index) return;
  holding_ = true;
  holdingFingerIndex_ = finger.index;
}

void InputController::Update() {
  const engine::TouchInput& touch = engine::Engine::Current().Service<engine::TouchInput>();
  if (touch.KeyDown(engine::kKeySpace)) OnTap();
  if (touch.KeyHeld(engine::kKeySpace)) holding_ = true;
}

void InputController::LateUpdate() {
  holding_ = engine::Engine::Current().Service<engine::TouchInput>().KeyHeld(engine::kKeySpace);
}

const engine::Finger* InputController::holdingFinger() const {
  if (holdingFingerIndex_ < 0) return nullptr;
  engine::TouchInput* touch = engine::Engine::Current().FindService<engine::TouchInput>();
  return touch ? touch->FindFinger(holdingFingerIndex_) : nullptr;
}

void InputController::OnTap() {
  if (onTap) onTap();
}

void InputController::DefaultTap() {
  if (GameController* gc = GameController::Current()) gc->OnTap();
}
