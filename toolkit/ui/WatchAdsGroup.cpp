/*
 * Drives the offer through three flags and two waits. OnEnable opens it for input and starts the
 * countdown and the decline button's delay; AnimateShow and AnimateHide close it to input while
 * their tweens run. Presses and the end of the countdown all go through Send, which drops them
 * unless interactable_ is set.
 */
#include "toolkit/ui/WatchAdsGroup.h"

#include <algorithm>
#include <vector>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "toolkit/ObjectExtensions.h"

namespace QuorvinExtra {

WatchAdsGroup::WatchAdsGroup() {
  BindOperation("OnWatchAdsPressed", [this] { OnWatchAdsPressed(); });
  BindOperation("OnNoThanksPressed", [this] { OnNoThanksPressed(); });
}

void WatchAdsGroup::Describe(engine::FieldList<WatchAdsGroup>& f) {
  // The strings are the keys of the designer data, so they must match it exactly.
  f.Add("watchAdsBtn", &WatchAdsGroup::watchAdsBtn)
      .Add("watchAdsText", &WatchAdsGroup::watchAdsText)
      .Add("noThanksBtn", &WatchAdsGroup::noThanksBtn)
      .Add("noThanksDelay", &WatchAdsGroup::noThanksDelay)
      .Add("hasWatchTimer", &WatchAdsGroup::hasWatchTimer)
      .Add("watchTimer", &WatchAdsGroup::watchTimer)
      .Add("watchTimerProgressImg", &WatchAdsGroup::watchTimerProgressImg)
      .Add("watchTimerProgressCounter", &WatchAdsGroup::watchTimerProgressCounter)
      .Add("autoSend", &WatchAdsGroup::autoSend);
}

void WatchAdsGroup::OnEnable() {
  interactable_ = true;
  if (hasWatchTimer) StartTimer();
  if (engine::GameObject* no = noThanksBtn.Get()) {
    no->SetActive(false);
    // AnimateHide shrinks this button to zero, so its scale is restored before it can appear
    // again.
    no->transform().SetLocalScale(engine::Vec3(1));
    noThanksWaitRoutine_ = ObjectExtensions::KLOVWait(*this, noThanksDelay, false, [btn = noThanksBtn] {
      if (engine::GameObject* g = btn.Get()) g->SetActive(true);
    });
  }
  if (engine::GameObject* watch = watchAdsBtn.Get()) watch->transform().SetLocalScale(engine::Vec3(1));
}

engine::Tween WatchAdsGroup::AnimateShow(std::function<void()> onComplete) {
  interactable_ = false;
  // Set before the object is activated, because OnEnable may start the countdown, which holds at
  // its full length while animating_ is true.
  animating_ = true;
  gameObject().SetActive(true);
  // The enable just above made it interactable; it stays so only once the button is in.
  interactable_ = false;
  engine::GameObject* watch = watchAdsBtn.Get();
  if (!watch) {
    interactable_ = true;
    animating_ = false;
    if (onComplete) onComplete();
    return {};
  }
  engine::Transform& t = watch->transform();
  // Ends a tween still running on the button, such as an unfinished hide, so that two tweens don't
  // both drive its scale.
  engine::Tweens::KillTarget(t);
  t.SetLocalScale(engine::Vec3(0));
  return engine::Tweens::Scale(t, 1.0f, 0.45f)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self = engine::Ref<WatchAdsGroup>(this), onComplete = std::move(onComplete)] {
        // If the group is gone by now, onComplete is not called either. The flags are settled
        // before the callback, so a callback that starts AnimateHide keeps the values it sets.
        if (!self) return;
        self->interactable_ = true;
        self->animating_ = false;
        if (onComplete) onComplete();
      });
}

engine::Tween WatchAdsGroup::AnimateHide(std::function<void()> onComplete) {
  interactable_ = false;
  animating_ = true;
  // Keeps the delayed decline button from popping up, and the countdown from ending, during the
  // hide.
  StopAllRoutines();
  if (engine::GameObject* no = noThanksBtn.Get()) {
    engine::Tweens::KillTarget(no->transform());
    engine::Tweens::Scale(no->transform(), 0.0f, 0.25f).SetEase(engine::Ease::InBack);
  }
  auto done = [self = engine::Ref<WatchAdsGroup>(this), onComplete = std::move(onComplete)] {
    if (!self) return;
    self->animating_ = false;
    self->gameObject().SetActive(false);
    if (onComplete) onComplete();
  };
  engine::GameObject* watch = watchAdsBtn.Get();
  if (!watch) {
    // With no watch button there is no tween to wait for, so the group hides at once and the
    // returned tween is empty.
    done();
    return {};
  }
  engine::Tweens::KillTarget(watch->transform());
  return engine::Tweens::Scale(watch->transform(), 0.0f, 0.45f).SetEase(engine::Ease::InBack).OnComplete(std::move(done));
}

void WatchAdsGroup::StartTimer() {
  timerPaused_ = false;
  ClearTimer();
  timerRoutine_ = StartRoutine(Countdown());
}

void WatchAdsGroup::ClearTimer() {
  StopRoutine(timerRoutine_);
  timerRoutine_ = {};
}

void WatchAdsGroup::OnNoThanksPressed() {
  // Stopped before sending, so that a TimerOver cannot follow the decline.
  ClearTimer();
  Send(Event::PressNoThanks);
}

void WatchAdsGroup::ShowTimer(float t) {
  // t is the time elapsed: 2 s into a 5 s countdown gives a fill of 0.6 and a counter of 3. The
  // division relies on Countdown calling this only when watchTimer is above zero.
  if (engine::Image* img = watchTimerProgressImg.Get()) img->fillAmount = 1 - t / watchTimer;
  if (TextSetter* counter = watchTimerProgressCounter.Get()) counter->Set(std::max(watchTimer - t, 0.0f));
}

engine::Routine WatchAdsGroup::Countdown() {
  if (watchTimer > 0) {
    float t = 0;
    while (t <= watchTimer) {
      if (timerPaused_ || animating_) {
        co_await engine::Wait::NextFrame();
        continue;
      }
      ShowTimer(t);
      if (t >= watchTimer) break;
      co_await engine::Wait::NextFrame();
      // The step is capped at the time left: at 4.99 of 5 s, a 0.016 s frame adds only 0.01, so
      // the last display shows an empty bar and zero. A watchTimer of zero or less skips the loop
      // and goes straight to TimerOver.
      t += std::min(engine::Time::deltaTime(), watchTimer - t);
    }
  }
  // Send may hide the group (which stops this routine), so everything else stops first.
  StopAllRoutines();
  Send(Event::TimerOver);
}

void WatchAdsGroup::Send(Event evt) {
  if (!interactable_) return;
  if (autoSend) {
    const std::vector<IReceiver*> receivers = gameObject().GetComponentsInParent<IReceiver>(true);
    // Only the first receiver found is told, and it hears the event before the listeners of
    // passEvent.
    if (!receivers.empty()) receivers.front()->OnWatchAdsGroupEvent(*this, evt);
  }
  passEvent.Invoke(evt);
}

}  // namespace QuorvinExtra
