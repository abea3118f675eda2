/*
 * Builds the win screen's row of unlocked items and handles taps on them. The list clears its
 * earlier items, builds one node per content entry from the layout template, hands it the content
 * and starts its delayed pop. A tapped item records the content with the game controller, then
 * passes the press up its ancestors until one accepts it.
 */
#include "ui/WinUnlockContentItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiLayoutLoader.h"
#include "game/ContentItem.h"
#include "game/GameController.h"
#include "services/SoundController.h"
#include "ui/ScreenParts.h"

namespace {

constexpr float kUnlockPopSeconds = 0.35f;
// The first item pops in once the screen's title has, the others one after another.
constexpr float kUnlockPopDelay = 0.3f;
constexpr float kUnlockPopStagger = 0.15f;

}  // namespace

WinUnlockContentItem::WinUnlockContentItem() {
  BindOperation("OnUnlockedItemPressed", [this] { OnPressed(); });
}

void WinUnlockContentItem::FindParts() {
  if (!root) root = &transform();
  screen_parts::Find(*this, "Bg", bgImg);
  screen_parts::Find(*this, "Item", itemImg);
}

void WinUnlockContentItem::Setup(const ContentItemBase* i) {
  item_ = i;
  RefreshVisual();
}

void WinUnlockContentItem::RefreshVisual() {
  // Looks the parts up on each refresh, so Setup works on a freshly built item without a separate
  // preparation step.
  FindParts();
  engine::Image* icon = itemImg.Get();
  if (!icon || !item_ || item_->displayIcon.empty()) return;
  if (auto sprite = engine::UiAssets::SpriteByName(item_->displayIcon)) icon->sprite = sprite;
}

void WinUnlockContentItem::OnPressed() {
  if (!item_) return;
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  // Recorded before the press is passed on, because the ancestor that accepts it may leave the
  // screen at once.
  if (GameController* gc = GameController::Current()) gc->SetUserLookingForContent(item_);
  // The win screen decides whether the player leaves at once (its buttons are up) or after its offer.
  for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* target = dynamic_cast<engine::UiOperationTarget*>(c.get());
      if (c->IsAlive() && target && target->InvokeOperation("OnUnlockedItemPressed")) return;
    }
  }
}

int WinUnlockContentList::Fill(const std::vector<const ContentItemBase*>& items) {
  engine::Transform& parent = transform();
  // Runs backwards because destroying a child shifts the indices of those after it.
  for (int i = parent.childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent.GetChild(i)->gameObject();
    if (child.GetComponent<WinUnlockContentItem>()) engine::DestroyImmediate(&child);
  }
  // Without a template the old items are already gone, so the row stays empty.
  if (!item.is_object()) return 0;
  int made = 0;
  for (const ContentItemBase* content : items) {
    if (!content) continue;
    engine::GameObject* built = engine::UiLayoutLoader::Build(item, &parent, "WinUnlockContentList item");
    auto* shown = built ? built->GetComponent<WinUnlockContentItem>() : nullptr;
    if (!shown) {
      if (built) engine::DestroyImmediate(built);
      engine::Log::Warning("WinUnlockContentList: its item node has no winUnlockContentItem block; no item is shown");
      // Every entry uses the same template, so the loop stops at the first failure instead of
      // repeating the warning.
      return made;
    }
    built->SetName(content->contentID);
    shown->Setup(content);
    engine::Transform& pop = shown->root ? *shown->root : built->transform();
    // Scaled to zero now, or the item would show at full size during its delay.
    pop.SetLocalScale(engine::Vec3(0));
    // The delay counts items made, so null entries leave no gap: the third item starts at 0.3 + 2
    // * 0.15 = 0.6 seconds.
    engine::Tweens::Scale(pop, 1.0f, kUnlockPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kUnlockPopDelay + kUnlockPopStagger * static_cast<float>(made));
    if (engine::ParticleSystem* fx = shown->unlockFX.Get()) fx->Play();
    ++made;
  }
  return made;
}
