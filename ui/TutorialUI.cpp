/*
 * Animates the tutorial overlay as a repeating press-and-release loop. Update advances one clock,
 * loopTime_, and Pose derives the hand, ring, caption and pressed_ from that time alone, so
 * showing the overlay can restart the loop by posing time zero. Parts that the layout lacks are
 * skipped.
 */
#include "ui/TutorialUI.h"

#include <cmath>

#include "engine/time/Time.h"
#include "ui/ScreenParts.h"

void TutorialUI::FindParts() {
  screen_parts::Find(*this, "FlipRequire/On", flipRequireOn);
  screen_parts::Find(*this, "FlipRequire/Off", flipRequireOff);
  screen_parts::Find(*this, "Taps", tapsRoot);
  screen_parts::Find(*this, "Hand", hand);
  screen_parts::Find(*this, "Hand/Ring", ring);
  screen_parts::Find(*this, "Caption", caption);
}

void TutorialUI::Awake() {
  UIBase::Awake();
  FindParts();
}

void TutorialUI::OnShowing() {
  // Shown before the object first wakes, so the parts are looked up here too.
  FindParts();
  HideTapNow();
  ShowRequireFlip(true);
  loopTime_ = 0;
  Pose(0);
}

void TutorialUI::ShowRequireFlip(bool flip) {
  if (engine::GameObject* on = flipRequireOn.Get()) on->SetActive(flip);
  if (engine::GameObject* off = flipRequireOff.Get()) off->SetActive(!flip);
}

void TutorialUI::HideTapNow() {
  for (const TapEntry& e : tapEntries) {
    if (engine::GameObject* obj = e.obj.Get()) obj->SetActive(false);
  }
}

void TutorialUI::Update() {
  // The clock wraps at 1.1 + 0.7 = 1.8 seconds and keeps the remainder: 1.75 plus a 0.1 frame
  // gives 0.05, so the rhythm does not drift.
  loopTime_ = std::fmod(loopTime_ + static_cast<float>(engine::Time::deltaTime()), kHoldSeconds + kReleaseSeconds);
  Pose(loopTime_);
  if (engine::Transform* taps = tapsRoot.Get()) {
    // Maps the sine from -1..1 to 0..1, so the default range scales the prompts between 1 and 1.3,
    // about once a second.
    const float breath = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::time()) * 6.0f);
    taps->SetLocalScale(engine::Vec3(tapsSizeRange.a + (tapsSizeRange.b - tapsSizeRange.a) * breath));
  }
}

void TutorialUI::Pose(float t) {
  pressed_ = t < kHoldSeconds;
  // Pressing: the hand sinks a little and a ring spreads from the fingertip while it holds; letting go,
  // it springs back up.
  const float press = pressed_ ? std::min(1.0f, t / 0.12f) : std::max(0.0f, 1.0f - (t - kHoldSeconds) / 0.15f);
  // A full press shrinks the hand to 0.88 of its size.
  if (engine::Transform* h = hand.Get()) h->SetLocalScale(engine::Vec3(1.0f - 0.12f * press, 1.0f - 0.12f * press, 1));
  if (engine::Transform* r = ring.Get()) {
    r->gameObject().SetActive(pressed_);
    // Over the hold the ring grows from 0.6 to 1.4; halfway, at 0.55 seconds, it stands at 1.0.
    const float grow = pressed_ ? t / kHoldSeconds : 0;
    r->SetLocalScale(engine::Vec3(0.6f + 0.8f * grow, 0.6f + 0.8f * grow, 1));
  }
  if (engine::Text* c = caption.Get()) {
    const char* want = pressed_ ? kHoldCaption : kReleaseCaption;
    if (c->text != want) c->text = want;
  }
}
