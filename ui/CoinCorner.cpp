/*
 * Shows a coin amount and moves it towards a target with a tween. The target and the shown amount
 * are kept apart: a reset sets both at once, while a shift moves only the target and lets the
 * tween bring the shown amount after it.
 */
#include "ui/CoinCorner.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/GamePrefs.h"
#include "ui/ScreenParts.h"

namespace QuorvinExtra {

void CoinCorner::Describe(engine::FieldList<CoinCorner>& f) {
  f.Add("runSpeed", &CoinCorner::runSpeed);
  f.Add("maxRunTime", &CoinCorner::maxRunTime);
}

void CoinCorner::Awake() { FindParts(); }

void CoinCorner::FindParts() {
  // The corner lives on screens that start hidden, so a reset can come before Awake.
  if (partsFound_) return;
  partsFound_ = true;
  if (!rt) rt = gameObject().GetComponent<engine::RectTransform>();
  screen_parts::Find(*this, "Count", coinText);
}

void CoinCorner::SetDisplayCoin(float value) {
  displayCoin_ = value;
  FindParts();
  // nearbyint rounds halves to even under the default rounding mode.
  if (TextSetter* text = coinText.Get()) text->Set(static_cast<int>(std::nearbyint(value)));
}

bool CoinCorner::IsRunning() const { return engine::Tweens::IsTweening(engine::TweenId(this)); }

void CoinCorner::ResetValue(std::optional<int> overrideValue) {
  ClearRun();
  const int value = overrideValue.value_or(GamePrefs::Coin());
  targetCoin = static_cast<float>(value);
  SetDisplayCoin(targetCoin);
}

void CoinCorner::ShiftCoin(int delta) {
  // Adds to the target, not to the amount shown, so a shift during a running count loses no coins.
  targetCoin += static_cast<float>(delta);
  Run();
}

void CoinCorner::ClearRun() { engine::Tweens::Kill(engine::TweenId(this)); }

void CoinCorner::Run() {
  ClearRun();
  const float distance = std::abs(targetCoin - displayCoin_);
  // At 20 coins per second, 10 coins take 0.5 s; 100 would take 5 s and are held to 1.5 s. A pace
  // of zero or less gives 0 seconds, which shows the target at once.
  const float seconds = std::min(maxRunTime, runSpeed > 0 ? distance / runSpeed : 0.0f);
  if (seconds <= 0) {
    SetDisplayCoin(targetCoin);
    return;
  }
  engine::Tweens::Float(displayCoin_, targetCoin, seconds, [self = engine::Ref<CoinCorner>(this)](float v) {
    if (CoinCorner* me = self.Get()) me->SetDisplayCoin(v);
  }).SetId(engine::TweenId(this));
}

}  // namespace QuorvinExtra
