#pragma once
// The shop screen: the level stays behind it with the current cheerleader turned to face the player;
// `shop` (ShopMain) does the choosing and buying. A finger dragged across the empty part of the screen
// turns her; the back button closes the shop through the game controller.

#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"
#include "ui/UIBase.h"

namespace engine {
struct Finger;
}

class ShopMain;

class ShopUI : public UIBase<ShopUI> {
 public:
  /// Degrees she turns per pixel a finger moves sideways (negative: she follows the finger).
  static constexpr float kTurnPerPixel = -0.2f;

  /// Parts found by name when unset: "Background", "Shop".
  engine::Ref<engine::Image> background;
  engine::Ref<ShopMain> shop;
  /// Index of the finger turning her; -1 when none.
  int finger = -1;

  /// Binds "OnBackPressed" (and "StopShopping", its older name) for the back button.
  ShopUI();
  void Awake() override;
  /// Listens to the fingers and to the flow's "go to this item".
  void OnEnable() override;
  void OnDisable() override;

  /// The back button: the tap sound, then the shop closes.
  void OnBackPressed();
  /// Turns the current cheerleader about her up axis (not while the shop's turn runs).
  void Turn(float degrees);

  static void Describe(engine::FieldList<ShopUI>&) {}

 private:
  void FindParts();
  void OnFingerSet(const engine::Finger& f);
  void OnFingerUp(const engine::Finger& f);

  std::vector<engine::Subscription> subs_;
};
