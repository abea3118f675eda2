#pragma once
// The line an ad offer shows for a while when no ad could be had ("No video right now"), so a press that
// did nothing is explained. The offer stays, and the player may press again.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "toolkit/ObjectExtensions.h"

namespace no_ads_notice {

/// Seconds of game time the notice stays.
inline constexpr float kSeconds = 2;

/// Shows `notice` for kSeconds, timed on `owner`; `timer` keeps the wait, so a second failure while the
/// notice shows starts its time again instead of being cut short by the first.
inline void Show(engine::Component& owner, engine::GameObject* notice, engine::RoutineHandle& timer) {
  if (!notice) return;
  notice->SetActive(true);
  owner.StopRoutine(timer);
  timer =
      QuorvinExtra::ObjectExtensions::KLOVWait(owner, kSeconds, false, [n = engine::Ref<engine::GameObject>(notice)] {
        if (engine::GameObject* g = n.Get()) g->SetActive(false);
      });
}

}  // namespace no_ads_notice
