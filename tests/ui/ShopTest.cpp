/*
 * Runs the shop inside the real play scene, with coins, unlocks and purchases read from the prefs.
 * A typical test prepares the prefs, calls Open(), drives ShopMain through the handlers its
 * buttons use, and compares the selection, the visible parts and the stored values. What happens
 * beyond the panel is covered as well: the cheerleader wearing a preview, ads unlocking items, and
 * the win screen leading into the shop. Prefs must be set before Open() when the buttons should
 * reflect them, and Close() is needed before the shop is opened afresh.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "cheer/Cheerleader.h"
#include "engine/core/Objects.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ContentManager.h"
#include "services/AdsCore.h"
#include "services/PlatformServices.h"
#include "services/PublishingConfig.h"
#include "services/backends/DesktopAdMediation.h"
#include "services/backends/DesktopAdOverlay.h"
#include "tests/ui/PlaySceneFixture.h"
#include "ui/GameUI.h"
#include "ui/GameWonUI.h"
#include "ui/KeyCorner.h"
#include "ui/ShopItemButton.h"
#include "ui/ShopMain.h"
#include "ui/ShopTabButton.h"
#include "ui/ShopUI.h"
#include "ui/UIController.h"

namespace {

using engine::PlayerPrefs;
using QuorvinExtra::DesktopAdMediation;
using QuorvinExtra::DesktopAdOverlay;

// The shipped shop on the real play scene and catalogue, opened on the first level.
class ShopTest : public ui_test::PlaySceneFixture {
 protected:
  // Starts shopping through the controller and runs 40 frames, about 0.67 s, so the shop has
  // finished opening when a test uses it. The reference belongs to the scene's ShopUI; the caller
  // does not own it.
  ShopMain& Open() {
    gc().StartShopping();
    Step(40);  // past the opening turn
    ShopUI* ui = ShopUI::Current();
    EXPECT_NE(ui, nullptr);
    EXPECT_TRUE(ui->IsShown());
    return *ui->shop;
  }
  void Close() {
    gc().StopShopping();
    Step(40);
  }
  static const ContentItemBase* Item(const std::string& id) { return ContentManager::Instance()->Find(id); }
  // Finds the button only among those of the open tab, so it gives null for an item of another
  // tab. References that are empty or have no item are skipped.
  static ShopItemButton* Button(ShopMain& shop, const std::string& id) {
    for (const auto& ref : shop.itemButtons) {
      if (ref && ref->item() && ref->item()->contentID == id) return ref.Get();
    }
    return nullptr;
  }
  static bool Active(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
};

TEST_F(ShopTest, OpeningLandsOnTheOutfitsWithTheWornOneSelected) {
  ShopMain& shop = Open();
  EXPECT_EQ(shop.currentTab, ShopContentType::Skin);
  const ContentManager* c = ContentManager::Instance();
  EXPECT_EQ(shop.currentSelectedItem, c->SelectedSkin());
  EXPECT_EQ(shop.itemButtons.size(), c->skinGroup.items.size());
  EXPECT_FALSE(Active(shop.buyButton)) << "the worn outfit is owned";
  // SwitchToTab tells whether the tab changed, so asking for the one already open gives false, and
  // moving to the hats gives true.
  EXPECT_FALSE(shop.SwitchToTab(ShopContentType::Skin)) << "the open tab";
  EXPECT_TRUE(shop.SwitchToTab(ShopContentType::Hat));
  EXPECT_EQ(shop.currentSelectedItem, c->SelectedHat());
  // Exactly the open tab carries its on colour; comparing all the tabs also catches one that kept
  // it after the switch.
  for (const auto& tab : shop.tabButtons()) {
    EXPECT_EQ(tab->img->color, tab->type == ShopContentType::Hat ? tab->onColor : tab->offColor);
  }
}

TEST_F(ShopTest, BuyingTakesExactlyThePriceAndOneCoinTooFewBuysNothingAndSaysWhy) {
  const ContentItemBase* mint = Item("skin_mint");
  ASSERT_NE(mint, nullptr);
  // The first pass has exactly the price and the second one coin less, which puts the limit
  // between buying and refusing at the price itself.
  for (const int shortBy : {0, 1}) {
    // The unlock, the purchase and the coins are all stored in the prefs, so the wipe must come
    // before they are set up; otherwise the second pass would find the outfit already bought.
    PlayerPrefs::DeleteAll();
    mint->SetIsUnlocked(true);
    GamePrefs::AddCoin(mint->buyCost - shortBy);
    ShopMain& shop = Open();
    ShopItemButton* button = Button(shop, "skin_mint");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Active(button->cost)) << "unlocked, not owned: its price shows";
    // Pressing an unlocked item only selects it and brings up the buy button. The purchase is a
    // separate step, made by OnBuyButtonPressed.
    shop.OnItemButtonPressed(*button);
    EXPECT_EQ(shop.currentSelectedItem, mint);
    ASSERT_TRUE(Active(shop.buyButton));
    shop.OnBuyButtonPressed();
    if (shortBy == 0) {
      EXPECT_TRUE(mint->IsBought());
      EXPECT_EQ(GamePrefs::Coin(), 0);
      EXPECT_FALSE(Active(shop.buyButton));
      EXPECT_FALSE(Active(button->cost));
    } else {
      EXPECT_FALSE(mint->IsBought());
      EXPECT_EQ(GamePrefs::Coin(), mint->buyCost - 1) << "nothing spent";
      EXPECT_TRUE(Active(shop.buyButton));
      EXPECT_TRUE(Active(shop.outOfCoinNoti)) << "the buy button tells why";
    }
    Close();
  }
}

TEST_F(ShopTest, APreviewOfAnUnownedItemIsWornInTheShopButNeverStored) {
  const ContentItemBase* party = Item("hat_party");
  party->SetIsUnlocked(true);
  // The fallback "unset" tells a missing key from a stored one, so the later comparison also
  // notices if previewing created the key.
  const std::string before = PlayerPrefs::GetString("_contentgroup_hats_select", "unset");
  ShopMain& shop = Open();
  Cheerleader* she = root().currentCheerleader.Get();
  ASSERT_NE(she, nullptr);
  shop.GoTo(party);
  EXPECT_EQ(shop.currentTab, ShopContentType::Hat);
  EXPECT_EQ(she->contentPack().hat, party);
  ASSERT_NE(she->hat(), nullptr) << "the party hat sits on her head";
  EXPECT_EQ(she->hat()->transform().parent(), she->hatLocator.Get());
  EXPECT_EQ(PlayerPrefs::GetString("_contentgroup_hats_select", "unset"), before) << "previewing stores nothing";
  Close();
  EXPECT_EQ(ContentManager::Instance()->SelectedHat(), ContentManager::Instance()->defaultHat());
  EXPECT_EQ(she->contentPack().hat, ContentManager::Instance()->defaultHat());
  // The default hat has no object of its own, so going back to it leaves her hat pointer null
  // rather than pointing at another hat.
  EXPECT_EQ(she->hat(), nullptr) << "back to the hat she wore";

  // Bought, it stays on when the shop closes.
  GamePrefs::AddCoin(party->buyCost);
  // Same path as the preview, but with the price in hand and a purchase before closing. Now the
  // selection has to be stored and the hat has to stay on.
  ShopMain& again = Open();
  again.GoTo(party);
  again.OnBuyButtonPressed();
  Close();
  EXPECT_EQ(PlayerPrefs::GetString("_contentgroup_hats_select"), "hat_party");
  EXPECT_NE(she->hat(), nullptr);
}

TEST_F(ShopTest, LookingAtANewItemClearsItsDotTheTabsAndThePrePlayViews) {
  const ContentItemBase* mint = Item("skin_mint");
  mint->SetIsUnlocked(true);
  mint->SetIsNew(true);
  EXPECT_TRUE(GameUI::AnyNewContent());
  ShopMain& shop = Open();
  ShopItemButton* button = Button(shop, "skin_mint");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->newsImg->gameObject().activeSelf());
  const auto skinTab = std::find_if(shop.tabButtons().begin(), shop.tabButtons().end(),
                                    [](const auto& t) { return t->type == ShopContentType::Skin; });
  // The iterator is dereferenced below and used again after the tab switch, so a missing outfit
  // tab must stop the test here.
  ASSERT_NE(skinTab, shop.tabButtons().end());
  EXPECT_TRUE((*skinTab)->newsImg->gameObject().activeSelf());
  shop.OnItemButtonPressed(*button);
  EXPECT_FALSE(mint->IsNew());
  EXPECT_FALSE(button->newsImg->gameObject().activeSelf());
  shop.SwitchToTab(ShopContentType::Hat);
  // Looking at the item clears its own dot at once, while the tab's dot is worked out again only
  // when the tabs update, hence the switch to the hats first.
  EXPECT_FALSE((*skinTab)->newsImg->gameObject().activeSelf()) << "at the next tab update";
  EXPECT_FALSE(GameUI::AnyNewContent());
}

TEST_F(ShopTest, AnAdMayUnlockItemsUpToSixLevelsAheadOnlyWhileAdsAreOn) {
  ShopMain& shop = Open();
  ASSERT_FALSE(shop.itemButtons.empty());
  ShopItemButton& button = *shop.itemButtons.back();
  // With level 4 finished, the reach ends at 4 + 6 = 10, so an item of level 10 qualifies and one
  // of level 11 does not. An item marked adOnly qualifies by that mark, with its unlock level of
  // 0.
  GamePrefs::SetLastFinishedLevel(4);
  ContentItemSkin near, far, adOnly;
  near.contentID = "near";
  near.unlockLevel = 10;
  far.contentID = "far";
  far.unlockLevel = 11;
  adOnly.contentID = "adOnly";
  adOnly.unlockLevel = 0;
  adOnly.adOnly = true;
  button.Setup(&near, nullptr);
  EXPECT_TRUE(button.canUnlockWithAds());
  EXPECT_TRUE(Active(button.ads));
  button.Setup(&far, nullptr);
  EXPECT_FALSE(button.canUnlockWithAds());
  EXPECT_FALSE(Active(button.ads));
  button.Setup(&adOnly, nullptr);
  EXPECT_TRUE(button.canUnlockWithAds());

  // Installs a copy of the current config that differs only in adsEnabled. The buttons are set up
  // again afterwards, and neither closeness nor the adOnly mark may then offer an ad.
  auto off = std::make_unique<QuorvinExtra::PublishingConfig>(*QuorvinExtra::PublishingConfig::Instance());
  off->adsEnabled = false;
  QuorvinExtra::PublishingConfig::Install(QuorvinExtra::PublishingConfig::AssetName(), std::move(off));
  for (const ContentItemSkin* item : {&near, &adOnly}) {
    button.Setup(item, nullptr);
    EXPECT_FALSE(button.canUnlockWithAds()) << item->contentID;
  }
}

TEST_F(ShopTest, AWatchedAdUnlocksTheItemWithoutBuyingItAndNoAdSaysSo) {
  DesktopAdMediation::Settings s;
  s.loadSeconds = 0.2f;
  s.rewardedSeconds = 1;
  // A fill rate of 1 always has an ad to show and 0 never has one, so the two passes cover a
  // watched ad and the notice that there is none.
  for (const float fill : {1.0f, 0.0f}) {
    s.fillRate = fill;
    QuorvinExtra::PlatformServices::Current().SetAdMediation(std::make_unique<DesktopAdMediation>(s));
    QuorvinExtra::AdsCore::Init();
    // Half a second, longer than the 0.2 s load time, so the ad is ready before the item is
    // pressed.
    Step(30);
    ShopMain& shop = Open();
    ShopItemButton* button = Button(shop, "skin_sunny");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->canUnlockWithAds()) << "level 3 is within reach of a new player";
    shop.OnItemButtonPressed(*button);
    if (fill > 0) {
      DesktopAdOverlay* ad = engine::FindObjectOfType<DesktopAdOverlay>();
      ASSERT_NE(ad, nullptr);
      // Seventy frames are about 1.17 s, beyond the ad's 1 s, so closing it now counts as having
      // watched it.
      Step(70);
      ad->Close();
      Step(1);
      EXPECT_TRUE(Item("skin_sunny")->IsUnlocked());
      EXPECT_FALSE(Item("skin_sunny")->IsBought()) << "an ad unlocks; it does not buy";
      EXPECT_EQ(shop.currentSelectedItem, Item("skin_sunny"));
      EXPECT_TRUE(Active(shop.buyButton));
      EXPECT_TRUE(Active(button->cost));
    } else {
      EXPECT_FALSE(Item("skin_sunny")->IsUnlocked());
      EXPECT_TRUE(Active(shop.noAdsNoti));
    }
    Close();
    // Removes the unlock earned in the first pass, or the second would find the outfit already
    // unlocked. The wipe also takes the answered notification question with it, so that is stored
    // again.
    PlayerPrefs::DeleteAll();
    GamePrefs::SetAskedNoti(true);
  }
}

TEST_F(ShopTest, AFingerDraggedOverTheSceneTurnsHerAndOneStartedOnThePanelDoesNot) {
  Open();
  Cheerleader* she = root().currentCheerleader.Get();
  ASSERT_NE(she, nullptr);
  auto& touch = engine::Engine::Current().Service<engine::TouchInput>();
  // Presses, moves 60 pixels to the right and lifts, with a frame after each so that the scene
  // sees every stage. The result is the angle between her rotation before and after, without a
  // sign, so it tells how far she turned but not which way.
  const auto drag = [&](engine::Vec2 from) {
    const engine::Quat before = she->transform().localRotation();
    touch.InjectFingerDown(0, from);
    Step(1);
    touch.InjectFingerMove(0, from + engine::Vec2(60, 0));
    Step(1);
    touch.InjectFingerUp(0);
    Step(1);
    return glm::degrees(glm::angle(glm::inverse(before) * she->transform().localRotation()));
  };
  EXPECT_NEAR(drag({270, 300}), 12.0f, 0.5f) << "60 pixels at 0.2 degrees a pixel";
  EXPECT_NEAR(drag({270, 800}), 0.0f, 0.01f) << "a drag that starts on the item grid";
}

}  // namespace

namespace {

TEST_F(ShopTest, TheCornersShowTheCoinsAndLightAKeyIconPerKeyHeld) {
  ShopMain& shop = Open();
  // The argument true includes inactive objects. The key corner needs it, since the shop keeps it
  // hidden.
  auto* right = shop.gameObject().GetComponentInChildren<QuorvinExtra::CommonRightCorner>(true);
  auto* keys = shop.gameObject().GetComponentInChildren<QuorvinExtra::KeyCorner>(true);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(right->coin->activeSelf());
  EXPECT_FALSE(right->keys->activeSelf()) << "chest keys are dormant: the shop shows only the coins";
  right->keysOn = true;
  right->coinsOn = false;
  right->Refresh();
  EXPECT_TRUE(right->keys->activeSelf());
  EXPECT_FALSE(right->coin->activeSelf());

  for (const int held : {0, 2, 3}) {
    GamePrefs::SetChestKeys(held);
    // With nullopt the corner reads the stored number of keys: for 2, icons 0 and 1 are lit and
    // icon 2 is not.
    keys->Refresh(std::nullopt);
    ASSERT_EQ(keys->images.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(keys->images[i]->color, i < held ? keys->onColor : keys->offColor) << held;
  }
  // The last pass stored three keys, yet passing 1 lights a single icon, so the argument wins over
  // the prefs.
  keys->Refresh(1);
  EXPECT_EQ(keys->images[0]->color, keys->onColor);
  EXPECT_EQ(keys->images[1]->color, keys->offColor);
}

}  // namespace

namespace {

TEST_F(ShopTest, TheWinScreenShowsTheUnlockedItemsAndATappedOneIsWhereTheShopOpens) {
  gc().Play(1, LevelType::Normal);
  Step(1);
  gc().flow().WinGame();
  UIController::Current()->ShowOnly<GameWonUI>();
  GameWonUI* won = GameWonUI::Current();
  ASSERT_NE(won, nullptr);
  // Steps until the win screen allows the shortcut to the shop, for at most 900 frames or 15 s, so
  // a screen that never gets there fails the test instead of hanging it.
  for (int i = 0; i < 900 && !won->canInstantGoToShop; ++i) Step(1);
  ASSERT_TRUE(won->canInstantGoToShop) << "the win screen's show ends with its buttons up";
  // The list is copied because the tap below moves on to the next level, and it is still needed
  // for comparison after that.
  const std::vector<const ContentItemBase*> unlocked = gc().justUnlockedContents();
  ASSERT_EQ(won->unlockItems.size(), unlocked.size());
  ASSERT_EQ(unlocked.size(), 2u) << "the second level unlocks the party hat and the mint outfit";
  for (size_t i = 0; i < unlocked.size(); ++i) {
    ASSERT_TRUE(won->unlockItems[i]);
    EXPECT_EQ(won->unlockItems[i]->item.contentId, unlocked[i]->contentID);
    EXPECT_TRUE(won->unlockItems[i]->gameObject().activeInHierarchy());
  }

  // No coins were won (nobody was stacked), so no offer: the buttons are up and a tap leaves at once.
  const ContentItemBase* tapped = unlocked[1];
  won->unlockItems[1]->OnPressed();
  Step(1);
  EXPECT_FALSE(GameWonUI::Current()->IsShown());
  EXPECT_EQ(root().levelIndex, 2) << "on to the next level";
  ShopUI* shop = ShopUI::Current();
  ASSERT_TRUE(shop && shop->IsShown()) << "which opens in the shop";
  EXPECT_EQ(shop->shop->currentSelectedItem, tapped);
  EXPECT_EQ(shop->shop->currentTab, tapped->ContentType());
  // The tapped item is handed over through the controller and must be cleared once the shop has
  // opened on it, so that a later opening is not sent to the same item again.
  EXPECT_EQ(gc().userLookingForContent(), nullptr) << "used once";
}

}  // namespace

TEST_F(ShopTest, PuttingOnAnOwnedItemSparklesAroundHerButAPreviewOfTheWornOneDoesNot) {
  const ContentItemBase* party = Item("hat_party");
  party->SetIsUnlocked(true);
  party->SetIsBought(true);
  ShopMain& shop = Open();
  engine::Transform* fx = root().fxParent.Get();
  ASSERT_NE(fx, nullptr);
  // Counts the effects under the level's fxParent by looking for "CosmeticFX" anywhere in a
  // child's name, so other effects there do not disturb the count.
  const auto sparkles = [fx] {
    int n = 0;
    for (engine::Transform* child : fx->children())
      n += child->gameObject().name().find("CosmeticFX") != std::string::npos;
    return n;
  };
  // Selecting the outfit she already wears changes nothing on her, so this gives the zero against
  // which the hat's single effect is measured.
  shop.SelectContentItem(ContentManager::Instance()->SelectedSkin(), false);
  EXPECT_EQ(sparkles(), 0);
  shop.SwitchToTab(ShopContentType::Hat);
  ShopItemButton* button = Button(shop, "hat_party");
  ASSERT_NE(button, nullptr);
  shop.OnItemButtonPressed(*button);
  EXPECT_EQ(sparkles(), 1);
  // Four seconds of frames, after which the effect must have removed itself from fxParent.
  Step(240);  // the effect is gone within its lifetime
  EXPECT_EQ(sparkles(), 0);
}
