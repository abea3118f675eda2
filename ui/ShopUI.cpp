/*
 * Connects touch input and the game's item jumps to the shop while the screen is enabled. One
 * finger at a time owns the turning: it is claimed on its first move away from the GUI, feeds
 * Turn, and is released when it lifts or the screen is disabled.
 */
#include "ui/ShopUI.h"

#include "cheer/Cheerleader.h"
#include "engine/input/TouchInput.h"
#include "engine/math/MathUtil.h"
#include "game/ContentItem.h"
#include "game/GameController.h"
#include "game/GameEvents.h"
#include "game/LevelRoot.h"
#include "services/SoundController.h"
#include "ui/ScreenParts.h"
#include "ui/ShopMain.h"

ShopUI::ShopUI() {
  BindOperation("OnBackPressed", [this] { OnBackPressed(); });
  BindOperation("StopShopping", [this] { OnBackPressed(); });
}

void ShopUI::Awake() {
  UIBase::Awake();
  FindParts();
}

void ShopUI::FindParts() {
  screen_parts::Find(*this, "Background", background);
  if (!shop) shop = gameObject().GetComponentInChildren<ShopMain>(true);
}

void ShopUI::OnEnable() {
  FindParts();
  // Dropping old subscriptions first keeps a repeated enable from handling each event twice. The
  // callbacks capture `this`, so OnDisable has to drop them too.
  subs_.clear();
  finger = -1;
  using engine::Subscribe;
  subs_.push_back(Subscribe(&engine::TouchInput::fingerSet, [this](const engine::Finger& f) { OnFingerSet(f); }));
  subs_.push_back(Subscribe(&engine::TouchInput::fingerUp, [this](const engine::Finger& f) { OnFingerUp(f); }));
  subs_.push_back(Subscribe(&GameEvents::shopGoTo, [this](const ContentItemBase& item) {
    if (ShopMain* s = shop.Get()) s->GoTo(&item);
  }));
}

void ShopUI::OnDisable() {
  subs_.clear();
  finger = -1;
}

void ShopUI::OnFingerSet(const engine::Finger& f) {
  // While finger 0 is turning her, finger 1 is ignored; it can take over after finger 0 lifts. A
  // drag of 50 pixels to the right turns her by 50 * -0.2 = -10 degrees.
  if (finger < 0 && !f.startedOverGui) finger = f.index;
  if (f.index == finger) Turn(f.screenDelta.x * kTurnPerPixel);
}

void ShopUI::OnFingerUp(const engine::Finger& f) {
  if (f.index == finger) finger = -1;
}

void ShopUI::Turn(float degrees) {
  GameController* gc = GameController::Current();
  if (!gc || gc->shop().isShoppingTransition()) return;
  LevelRoot* root = gc->flow().activeRoot();
  Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  if (!cheer || degrees == 0) return;
  engine::Transform& t = cheer->transform();
  t.SetLocalRotation(t.localRotation() * engine::math::FromEuler(engine::Vec3(0, degrees, 0)));
}

void ShopUI::OnBackPressed() {
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  if (GameController* gc = GameController::Current()) gc->StopShopping();
}
