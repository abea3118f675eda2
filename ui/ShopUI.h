#pragma once
// The shop screen the pre-play view opens; its back button closes the shop through the game controller.

#include "ui/UIBase.h"

class ShopUI : public UIBase<ShopUI> {
 public:
  /// Binds "StopShopping" for the layout's back button.
  ShopUI();
};
