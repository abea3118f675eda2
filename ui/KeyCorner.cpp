/*
 * Draws the row of chest keys and switches the coin and key corners. Both components refresh when
 * enabled and look up their children on demand, so a refresh does not depend on an earlier setup
 * call. A flag or colour changed later shows only after another Refresh.
 */
#include "ui/KeyCorner.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"
#include "game/GamePrefs.h"

namespace QuorvinExtra {

void KeyCorner::Describe(engine::FieldList<KeyCorner>& f) {
  // Sprites are stored by name and resolved with the load context, hence the custom reader and
  // writer.
  f.AddCustom(
       "onSprite",
       [](KeyCorner& k, const nlohmann::json& j, const engine::LoadContext& ctx) {
         return engine::UiAssets::ReadSprite(k.onSprite, j, ctx);
       },
       [](const KeyCorner& k, const engine::WriteContext&) { return engine::UiAssets::WriteSprite(k.onSprite); })
      .AddCustom(
          "offSprite",
          [](KeyCorner& k, const nlohmann::json& j, const engine::LoadContext& ctx) {
            return engine::UiAssets::ReadSprite(k.offSprite, j, ctx);
          },
          [](const KeyCorner& k, const engine::WriteContext&) { return engine::UiAssets::WriteSprite(k.offSprite); })
      .Add("onColor", &KeyCorner::onColor)
      .Add("offColor", &KeyCorner::offColor);
}

void KeyCorner::FindParts() {
  // Icons set beforehand win, and the children are searched only once, even when none matched.
  if (partsFound_ || !images.empty()) return;
  partsFound_ = true;
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->gameObject();
    // This is a prefix test: "Key1" passes, "MyKey" does not.
    if (child.name().rfind("Key", 0) != 0) continue;
    if (engine::Image* img = child.GetComponent<engine::Image>()) images.emplace_back(img);
  }
}

void KeyCorner::Refresh(std::optional<int> overrideKeyCount) {
  FindParts();
  // An override of 0 is a value and empties the row; only nullopt falls back to the stored count.
  const int n = overrideKeyCount.value_or(GamePrefs::ChestKeys());
  for (size_t i = 0; i < images.size(); ++i) {
    engine::Image* img = images[i].Get();
    if (!img) continue;
    // With n = 2 and three icons, icons 0 and 1 are on and icon 2 is off; a larger n lights them
    // all.
    const bool on = static_cast<int>(i) < n;
    if (const auto& sprite = on ? onSprite : offSprite) img->sprite = sprite;
    img->color = on ? onColor : offColor;
  }
}

void KeyCorner::RebuildLayout() {
  if (engine::UiSystem* ui = engine::Engine::Current().FindService<engine::UiSystem>()) ui->UpdateLayout();
}

void CommonRightCorner::Refresh() {
  // A child that is not found leaves the reference unset, so it is looked for again at the next
  // refresh.
  if (!coin) {
    if (engine::Transform* t = transform().Find("Coin")) coin = &t->gameObject();
  }
  if (!keys) {
    if (engine::Transform* t = transform().Find("Keys")) keys = &t->gameObject();
  }
  if (engine::GameObject* c = coin.Get()) c->SetActive(coinsOn);
  if (engine::GameObject* k = keys.Get()) k->SetActive(keysOn);
}

}  // namespace QuorvinExtra
