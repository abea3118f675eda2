/*
 * Draws the row of key icons from a key count and switches the coin and key corners on or off by
 * two flags. Both classes look up parts that are unset on Refresh and keep them for later calls.
 * Neither watches its inputs, so a changed key count or flag shows only after the next Refresh.
 */
#include "ui/ShopCorners.h"

#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"
#include "game/GamePrefs.h"

namespace QuorvinExtra {

void KeyCorner::Describe(engine::FieldList<KeyCorner>& f) {
  f.Add("onSprite", &KeyCorner::onSprite)
      .Add("offSprite", &KeyCorner::offSprite)
      .Add("onColor", &KeyCorner::onColor)
      .Add("offColor", &KeyCorner::offColor);
}

void KeyCorner::Refresh(std::optional<int> overrideKeyCount) {
  // Children without an image are skipped, so an index below counts images, not children.
  if (images.empty()) {
    for (int i = 0; i < transform().childCount(); ++i) {
      if (auto* image = transform().GetChild(i)->gameObject().GetComponent<engine::Image>()) images.push_back(image);
    }
  }
  // An override of 0 still counts as an override and leaves every icon unlit.
  const int held = overrideKeyCount ? *overrideKeyCount : GamePrefs::ChestKeys();
  const auto on = onSprite.empty() ? nullptr : engine::UiAssets::SpriteByName(onSprite);
  const auto off = offSprite.empty() ? nullptr : engine::UiAssets::SpriteByName(offSprite);
  for (size_t i = 0; i < images.size(); ++i) {
    engine::Image* image = images[i].Get();
    if (!image) continue;
    // With 2 keys held, icons 0 and 1 are lit and icon 2 is not; keys beyond the number of icons
    // have no effect.
    const bool lit = static_cast<int>(i) < held;
    // With no sprite to set, the icon keeps the one it has and only its colour changes.
    if (const auto& sprite = lit ? on : off) image->sprite = sprite;
    image->color = lit ? onColor : offColor;
  }
}

void KeyCorner::RebuildLayout() {
  if (engine::UiSystem* ui = engine::Engine::Current().FindService<engine::UiSystem>()) ui->UpdateLayout();
}

void CommonRightCorner::Describe(engine::FieldList<CommonRightCorner>& f) {
  f.Add("coin", &CommonRightCorner::coin)
      .Add("keys", &CommonRightCorner::keys)
      .Add("keysOn", &CommonRightCorner::keysOn)
      .Add("coinsOn", &CommonRightCorner::coinsOn);
}

void CommonRightCorner::Refresh() {
  if (!coin) {
    if (engine::Transform* t = transform().Find("Coin")) coin = &t->gameObject();
  }
  if (!keys) {
    if (engine::Transform* t = transform().Find("Keys")) keys = &t->gameObject();
  }
  // The flags are applied even to a corner that was already in the right state, so Refresh may be
  // repeated freely.
  if (engine::GameObject* c = coin.Get()) c->SetActive(coinsOn);
  if (engine::GameObject* k = keys.Get()) k->SetActive(keysOn);
}

}  // namespace QuorvinExtra
