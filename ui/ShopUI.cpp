#include "ui/ShopUI.h"

#include "game/GameController.h"

ShopUI::ShopUI() {
  BindOperation("StopShopping", [] {
    if (GameController* gc = GameController::Current()) gc->StopShopping();
  });
}
