#pragma once
// What every rewarded-ad offer of the screens does the same way: asking the ads facade for the ad with the
// screen's own three answers (each dropped once the screen is gone), and the count-up of the x5 reward.

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "services/AdsCore.h"
#include "services/SoundController.h"
#include "toolkit/SuperLog.h"
#include "toolkit/ui/TextSetter.h"

namespace rewarded_offer {

/// The offers' log line, tag "ADS".
inline void Log(const std::string& text) { QuorvinExtra::SuperLog::Log(text, nullptr, "ADS", engine::Color::Green()); }

/// Seconds the x5 count-up takes.
inline constexpr float kX5CountSeconds = 1;

/// Asks for a rewarded ad of `type`; `screen`'s `watched`, `skipped` or `noAds` answers it (at most one).
template <class T>
void Ask(T& screen, QuorvinExtra::RewardedAdsType type, void (T::*watched)(), void (T::*skipped)(),
         void (T::*noAds)()) {
  auto call = [self = engine::Ref<T>(&screen)](void (T::*answer)()) {
    return [self, answer] {
      if (T* s = self.Get()) (s->*answer)();
    };
  };
  QuorvinExtra::AdsCore::ShowRewarded(type, call(watched), call(skipped), call(noAds));
}

/// Counts `coins` from the level's reward to five times it with a punch and the coin-run sound; `onDone`
/// when the count ends (at once without a text).
inline void CountUpX5(QuorvinExtra::TextSetter* coins, int reward, std::function<void()> onDone = nullptr) {
  if (SoundController* sound = SoundController::Current()) sound->PlayCoinRun();
  if (!coins) {
    if (onDone) onDone();
    return;
  }
  engine::Tweens::PunchScale(coins->transform(), engine::Vec3(0.35f), 0.35f, 3, 1);
  engine::Tween count =
      engine::Tweens::Float(static_cast<float>(reward), static_cast<float>(5 * reward), kX5CountSeconds,
                            [c = engine::Ref<QuorvinExtra::TextSetter>(coins)](float v) {
                              if (c) c->Set(static_cast<int>(std::floor(v)));
                            });
  count.SetEase(engine::Ease::Linear);
  if (onDone) count.OnComplete(std::move(onDone));
}

}  // namespace rewarded_offer
