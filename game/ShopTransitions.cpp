/*
 * Turns the current cheerleader when the shop opens and back when it closes. Both directions flip
 * the shopping flag, start a timed transition and announce the change through shopShown before
 * moving her. Closing also puts the chosen content pack on the stacked cheerleaders and the
 * current one.
 */
#include "game/ShopTransitions.h"

#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/tween/Tweens.h"
#include "game/ContentManager.h"
#include "game/GameEvents.h"
#include "game/LevelMap.h"
#include "game/PlayFlow.h"
#include "toolkit/AnimatorWrapper.h"
#include "toolkit/ObjectExtensions.h"

void ShopTransitions::EndTransitionLater() {
  isShoppingTransition_ = true;
  QuorvinExtra::ObjectExtensions::KLOVWait(owner_, kShopTransitionSeconds, true,
                                           [this] { isShoppingTransition_ = false; });
}

void ShopTransitions::PlayCheerState(Cheerleader& cheer, const char* state) {
  if (cheer.rig && cheer.rig->anim) cheer.rig->anim->Play(state);
}

void ShopTransitions::StartShopping() {
  if (isShopping_) return;
  isShopping_ = true;
  EndTransitionLater();
  GameEvents::Of().shopShown.Invoke(true);
  LevelRoot* root = flow_.activeRoot();
  Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  if (!cheer) return;
  engine::Transform& t = cheer->transform();
  // A tween still running on her is dropped first, so an old move and the new turn don't pull her
  // two ways.
  engine::Tweens::KillTarget(t);
  engine::Tweens::LocalRotate(t, engine::Vec3(0, kShopTurnYaw, 0), kShopTurnSeconds)
      .OnComplete([c = engine::Ref<Cheerleader>(cheer)] {
        // The shop pose waits for the turn to end, and the Ref covers her being destroyed
        // meanwhile.
        if (c) PlayCheerState(*c, "shop");
      });
}

void ShopTransitions::StopShopping() {
  // A close during a running transition is ignored, not queued, so the caller must ask again
  // later.
  if (!isShopping_ || isShoppingTransition_) return;
  isShopping_ = false;
  EndTransitionLater();
  // Hiding the shop commits its choice to the catalogue; everyone in the level then wears it.
  GameEvents::Of().shopShown.Invoke(false);
  LevelRoot* root = flow_.activeRoot();
  const ContentManager* catalogue = ContentManager::Instance();
  if (root && catalogue) {
    const ContentPack pack = catalogue->CurrentContentPack();
    for (const auto& ref : root->stack().stackedCheerleaders) {
      if (Cheerleader* stacked = ref.Get()) stacked->SetContentPack(pack);
    }
    if (Cheerleader* current = root->currentCheerleader.Get()) current->SetContentPack(pack);
  }
  Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  if (!cheer) return;
  engine::Transform& t = cheer->transform();
  engine::Tweens::KillTarget(t);
  engine::Tweens::LocalRotate(t, engine::Vec3(0), kShopTurnSeconds);
  // Without a map she goes back to the local origin.
  const engine::Vec3 start = root->map ? root->map->localStart : engine::Vec3(0);
  engine::Tweens::LocalMove(t, start, kShopTurnSeconds);
  PlayCheerState(*cheer, "stand");
}
