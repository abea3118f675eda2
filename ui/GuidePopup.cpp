/*
 * Runs two popups. The guide goes back to its first page on every showing; its buttons then go
 * through ShiftPage, which refuses a step out of range, and TurnToPage, which switches the page
 * objects and wobbles the window. The notice locks itself on showing and is released by a timed
 * wait or, on a press, by the clock.
 */
#include "ui/GuidePopup.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "services/SoundController.h"
#include "toolkit/ObjectExtensions.h"
#include "ui/ScreenParts.h"

GuidePopup::GuidePopup() {
  BindOperation("PrevPage", [this] {
    if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
    PrevPage();
  });
  BindOperation("NextPageOrClose", [this] {
    if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
    NextPageOrClose();
  });
}

void GuidePopup::FindParts() {
  screen_parts::Find(*this, "Window", root);
  screen_parts::Find(*this, "Window/Indicator", pageIndicator);
  // This runs on every showing, so pages are collected only while the list is empty; otherwise
  // reopening would append the same children again.
  if (pages.empty()) {
    if (engine::Transform* holder = transform().Find("Window/Pages")) {
      for (int i = 0; i < holder->childCount(); ++i) pages.emplace_back(&holder->GetChild(i)->gameObject());
    }
  }
}

void GuidePopup::OnShowing() {
  FindParts();
  currentPage = 0;
  // For a guide with pages, currentPage is already 0, so this returns before the wobble and the
  // indicator; the guide opens still and the indicator needs its own call below.
  TurnToPage(0);
  UpdateIndicator();
}

void GuidePopup::UpdateIndicator() {
  if (QuorvinExtra::TextSetter* indicator = pageIndicator.Get()) indicator->Set(currentPage + 1, PageCount());
}

void GuidePopup::TurnToPage(int p) {
  // Without pages the clamp gives -1: nothing shows, and the next button closes the guide.
  p = std::min(std::max(p, 0), PageCount() - 1);
  const int old = currentPage;
  currentPage = p;
  for (int i = 0; i < PageCount(); ++i) {
    if (engine::GameObject* page = pages[i].Get()) page->SetActive(i == p);
  }
  if (p == old) return;
  if (engine::Transform* r = root.Get()) {
    // A wobble cut short leaves the scale somewhere in between, so it is killed and the scale
    // reset before the next one starts.
    engine::Tweens::KillTarget(*r);
    r->SetLocalScale(engine::Vec3(1));
    engine::Tweens::PunchScale(*r, engine::Vec3(kPunch), kPunchSeconds, kPunchVibrato, 1);
  }
  UpdateIndicator();
}

bool GuidePopup::ShiftPage(int i) {
  const int target = currentPage + i;
  if (target < 0 || target > PageCount() - 1) return false;
  TurnToPage(target);
  return true;
}

void GuidePopup::NextPageOrClose() {
  if (!ShiftPage(+1)) Close();
}

void GuidePopup::OnHidden() {
  // A copy is run, so the action may replace onClose while it is running.
  if (std::function<void()> action = onClose) action();
}

FromNowOnPopup::FromNowOnPopup() {
  BindOperation("TryClose", [this] { TryClose(); });
}

void FromNowOnPopup::OnShowing() {
  closeable = false;
  openedAt_ = engine::Time::time();
  // A wait left over from an earlier showing would unlock this one too soon.
  if (unlock_) StopRoutine(unlock_);
  unlock_ = QuorvinExtra::ObjectExtensions::KLOVWait(*this, kLockSeconds, false, [this] {
    unlock_ = {};
    closeable = true;
  });
}

void FromNowOnPopup::TryClose() {
  // The wait stops with the object while another popup covers this one; the clock still tells.
  if (!closeable && engine::Time::time() - openedAt_ >= kLockSeconds - 1e-6) closeable = true;
  if (closeable) Close();
}
