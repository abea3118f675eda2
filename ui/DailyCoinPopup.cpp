/*
 * Plays a coin gift in two stages: the amount stays hidden while the popup opens, then appears and
 * counts up from zero with a sound once it is fully shown.
 */
#include "ui/DailyCoinPopup.h"

#include "engine/tween/Tweens.h"
#include "services/SoundController.h"
#include "ui/ScreenParts.h"

void DailyCoinPopup::SetTitle(const std::string& s) {
  titleTextStr = s;
  if (titleText) titleText->Set(s);
}

void DailyCoinPopup::OnShowing() {
  screen_parts::Find(*this, "Window/Title", titleText);
  screen_parts::Find(*this, "Window/Value", valueText);
  if (valueText) valueText->gameObject().SetActive(false);
  if (!titleTextStr && titleText) titleText->Set(std::string(kDefaultTitle));
}

void DailyCoinPopup::OnShown() {
  // The count-up and its sound carry the gift.
  if (QuorvinExtra::TextSetter_TMP* value = valueText.Get()) {
    value->gameObject().SetActive(true);
    // Stops a count left from an earlier showing, so two never write to the same text.
    engine::Tweens::Kill(engine::TweenId(value));
    engine::Tweens::Float(0, static_cast<float>(coin), kCountSeconds,
                          [v = engine::Ref<QuorvinExtra::TextSetter_TMP>(value)](float x) {
                            // The cast drops the fraction, so the text reaches the full amount
                            // only when the count does.
                            if (v) v->Set(static_cast<int>(x));
                          })
        .SetId(engine::TweenId(value));
  }
  if (SoundController* sound = SoundController::Current()) sound->PlayCoinRun();
}
