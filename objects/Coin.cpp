/*
 * Shows, spins and flies a coin, while its base class keeps the eaten state. A bonus flight is a
 * tween filed under the coin's own id, which lets eating, destruction or a new flight cancel it.
 * On arrival the flight only raises cheerAte; the coin does not mark itself eaten there.
 */
#include "objects/Coin.h"

#include <algorithm>

#include "cheer/CheerBodypart.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/LevelEvents.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"

engine::Vec3 Coin::FlightTarget(const Cheerleader& cheer) {
  const CheerBodypart* hip = cheer.hip();
  return hip ? hip->transform().position() : cheer.transform().position();
}

void Coin::SetAsKey(bool key) {
  isKey_ = key;
  if (engine::GameObject* c = modelCoin.Get()) c->SetActive(!key);
  if (engine::GameObject* k = modelKey.Get()) k->SetActive(key);
}

void Coin::OnRespawnBehavior() {
  if (engine::GameObject* r = root.Get()) r->SetActive(true);
  // The coin must stand at its resting place here, since this is where eating puts it back.
  startPosition_ = transform().localPosition();
  isFlying_ = false;
}

void Coin::OnEatenBehavior() {
  const PrefabResources* prefabs = PrefabResources::Instance();
  const LevelRoot* level = levelRoot.Get();
  if (prefabs && !prefabs->coinFX.empty()) {
    if (engine::GameObject* fx = engine::Instantiate(prefabs->coinFX, level ? level->fxParent.Get() : nullptr)) {
      fx->transform().SetPosition(transform().position());
    }
  }
  if (engine::GameObject* r = root.Get()) r->SetActive(false);
  // The flight has to end before the position is restored, or its next step would move the coin
  // away again. The effect above was placed first, so it shows where the coin was eaten.
  engine::Tweens::Kill(engine::TweenId(this));
  transform().SetLocalPosition(startPosition_);
}

void Coin::Update() {
  engine::GameObject* r = root.Get();
  if (!r || !r->activeInHierarchy()) return;
  r->transform().Rotate(engine::Vec3(0, spinSpeed * engine::Time::deltaTime(), 0), engine::Space::Self);
}

void Coin::BonusFlyTowards(Cheerleader& cheer) {
  isFlying_ = true;
  const engine::Vec3 p0 = transform().position();
  const float d = glm::length(FlightTarget(cheer) - p0);
  const float r1 = engine::Random::Range(0.85f, 1.15f);
  const float r2 = engine::Random::Range(-0.05f, 0.05f);
  // About 10 units per second, varied so that coins do not all arrive together: d = 8 with r1 =
  // 1.1 and r2 = 0.02 gives 0.9 s; d = 1 is raised to 0.2 s and d = 20 cut to 1.5 s.
  const float duration = std::clamp(d / 10.0f * r1 + r2, 0.2f, 1.5f);

  engine::Tweens::Kill(engine::TweenId(this));
  engine::Ref<Coin> self = this;
  engine::Ref<Cheerleader> target = &cheer;
  engine::Tweens::Float(0, 1, duration,
                        [self, target, p0](float k) {
                          Coin* coin = self.Get();
                          const Cheerleader* c = target.Get();
                          if (!coin || !c) return;
                          // The start stays fixed while the target is read anew each step, so k =
                          // 1 lands on her wherever she has moved.
                          coin->transform().SetPosition(p0 + (FlightTarget(*c) - p0) * k);
                        })
      .SetEase(engine::Ease::InQuad)
      .SetId(engine::TweenId(this))
      .SetTarget(&gameObject())
      .OnComplete([self, target] {
        Coin* coin = self.Get();
        Cheerleader* c = target.Get();
        // A coin touched during its flight was already reported, so it must not be reported twice.
        if (!coin || !c || coin->IsEaten()) return;
        LevelEvents::Of().cheerAte.Invoke(*c, *coin);
      });
}

void Coin::OnDestroy() { engine::Tweens::Kill(engine::TweenId(this)); }
