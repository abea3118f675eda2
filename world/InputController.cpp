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
  // The late update clears the hold every frame; a finger leaving only ends its wait for a fresh touch.
  upToken_ = touch.fingerUp.Add([self](const engine::Finger& f) {
    if (InputController* me = self.Get()) me->OnFingerUp(f);
  });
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
  if (holdingFingerIndex_ >= 0 && holdingFingerIndex_ != finger.index) {
    // A second finger never joins or takes over a hold. Once the holding finger has lifted, a finger
    // that touches afresh holds: the primary finger's later holds count even when some other finger
    // (the mouse, or a touch that began while a thumb rested on a button) was the first to hold.
    if (HolderTouching() || passengers_.count(finger.index) > 0) {
      passengers_.insert(finger.index);
      return;
    }
  }
  holding_ = true;
  holdingFingerIndex_ = finger.index;
}

void InputController::OnFingerUp(const engine::Finger& finger) { passengers_.erase(finger.index); }

bool InputController::HolderTouching() const {
  const engine::Finger* holder = holdingFinger();
  // A touch that began over the UI never holds, so it blocks no one.
  return holder && (holder->set || holder->down) && !holder->startedOverGui;
}

void InputController::Update() {
  // The space bar holds in exactly the frames it is down, as a finger does: a press and release inside
  // one frame still holds for that frame, and the frame of the release holds no more.
  const engine::TouchInput& touch = engine::Engine::Current().Service<engine::TouchInput>();
  if (touch.KeyDown(engine::kKeySpace)) OnTap();
  if (touch.KeyHeld(engine::kKeySpace) || touch.KeyDown(engine::kKeySpace)) holding_ = true;
}

void InputController::LateUpdate() { holding_ = false; }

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
