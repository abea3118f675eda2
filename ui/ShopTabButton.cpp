/*
 * Passes a press on to the shop above it, which decides whether the tab changes and then calls
 * back to set this button's colour and news dot.
 */
#include "ui/ShopTabButton.h"

#include "services/SoundController.h"
#include "ui/ScreenParts.h"
#include "ui/ShopMain.h"

ShopTabButton::ShopTabButton() {
  BindOperation("OnShopTabPressed", [this] { OnPressed(); });
}

void ShopTabButton::Describe(engine::FieldList<ShopTabButton>& f) {
  f.Add("type", &ShopTabButton::type).Add("onColor", &ShopTabButton::onColor).Add("offColor", &ShopTabButton::offColor);
}

void ShopTabButton::Awake() { FindParts(); }

void ShopTabButton::FindParts() {
  if (!img) img = gameObject().GetComponent<engine::Image>();
  screen_parts::Find(*this, "News", newsImg);
}

ShopMain* ShopTabButton::shop() {
  // Kept after the first hit; a failed search is repeated on the next press.
  if (!shop_) shop_ = gameObject().GetComponentInParent<ShopMain>(true);
  return shop_.Get();
}

void ShopTabButton::OnPressed() {
  ShopMain* s = shop();
  if (s && s->SwitchToTab(type)) {
    if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  }
}

void ShopTabButton::SetButtonImage(bool on) {
  // The shop may call this before Awake has run here, so the parts are looked up again.
  FindParts();
  if (engine::Image* i = img.Get()) i->color = on ? onColor : offColor;
}

void ShopTabButton::SetNews(bool on) {
  FindParts();
  if (engine::Image* n = newsImg.Get()) n->gameObject().SetActive(on);
}
