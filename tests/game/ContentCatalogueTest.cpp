/*
 * Checks which outfits and hats the shop lists, which of them the player owns and which are worn.
 * Most tests build a small catalogue, change it if needed, install it, and compare its answers
 * with the raw PlayerPrefs entries. Item flags are stored under keys built from the item's
 * identifier, and the selection of a group as identifiers joined by semicolons. Item pointers
 * belong to one installed catalogue, so a test that installs another looks its items up there
 * again. The last test leaves the small catalogue aside and checks the shipped one for order,
 * prices and files.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "boot/GameAssets.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiAssets.h"
#include "game/ContentManager.h"
#include "tests/game/PrefsFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::PlayerPrefs;

// Two outfits and two hats: "skin_a" (the default, owned from the start), "skin_b", "hat_none" (the
// default), "hat_x"; plus "skin_spare", in the pool but listed by no group.
class ContentCatalogueTest : public game::test::PrefsFixture {
 protected:
  ContentCatalogueTest() { catalogue_ = Install(Make()); }

  // Returns the catalogue before it is installed, so a test can change items or groups first and
  // then install the result.
  static std::unique_ptr<ContentManager> Make() {
    auto c = std::make_unique<ContentManager>();
    c->skins.resize(3);
    c->skins[0].contentID = "skin_a";
    // With both flags preset the item counts as owned without any stored key.
    c->skins[0].preUnlocked = c->skins[0].preBought = true;
    c->skins[1].contentID = "skin_b";
    c->skins[1].unlockLevel = 2;
    c->skins[1].buyCost = 100;
    c->skins[2].contentID = "skin_spare";
    c->hats.resize(2);
    c->hats[0].contentID = "hat_none";
    c->hats[0].preUnlocked = c->hats[0].preBought = true;
    c->hats[1].contentID = "hat_x";
    c->hats[1].hat = "HatX";
    // The group's identifier becomes part of its preference key, here _contentgroup_skins_select.
    // No type is set, so this group relies on Skin being the default.
    c->skinGroup.groupID = "skins";
    c->skinGroup.itemIDs = {"skin_a", "skin_b"};
    c->hatGroup.groupID = "hats";
    c->hatGroup.type = ShopContentType::Hat;
    c->hatGroup.itemIDs = {"hat_none", "hat_x"};
    c->defaultSkinID = "skin_a";
    c->defaultHatID = "hat_none";
    return c;
  }
  static const ContentManager* Install(std::unique_ptr<ContentManager> c) {
    return ContentManager::Install(ContentManager::kAssetName, std::move(c));
  }
  // Gives null both when the identifier is unknown and when it names an item of the other kind. It
  // searches the fixture's own catalogue, not one a test installs later.
  const ContentItemSkin* Skin(const std::string& id) const {
    return dynamic_cast<const ContentItemSkin*>(catalogue_->Find(id));
  }
  const ContentItemHat* Hat(const std::string& id) const {
    return dynamic_cast<const ContentItemHat*>(catalogue_->Find(id));
  }

  // Set once by the constructor and not updated when a test installs another catalogue.
  const ContentManager* catalogue_ = nullptr;
};

TEST_F(ContentCatalogueTest, AFreshInstallReadsNoFlagsAndWearsTheDefaults) {
  const ContentItemSkin* b = Skin("skin_b");
  EXPECT_FALSE(b->IsUnlocked());
  EXPECT_FALSE(b->IsBought());
  EXPECT_FALSE(b->IsNew());
  // Reading the selection must not store the default: the key stays absent until something is
  // selected.
  EXPECT_FALSE(PlayerPrefs::HasKey("_contentgroup_skins_select"));
  const ContentPack pack = catalogue_->CurrentContentPack();
  EXPECT_EQ(pack.skin, Skin("skin_a"));
  EXPECT_EQ(pack.hat, Hat("hat_none"));
  EXPECT_TRUE(catalogue_->GetIsSelected(Skin("skin_a")));
  EXPECT_FALSE(catalogue_->GetIsSelected(b));
  EXPECT_FALSE(catalogue_->GetIsSelected(nullptr));
}

TEST_F(ContentCatalogueTest, FlagsLiveUnderTheItemsKeysAndWritesToPresetFlagsAreDropped) {
  const ContentItemSkin* b = Skin("skin_b");
  b->SetIsUnlocked(true);
  b->SetIsNew(true);
  b->SetIsBought(true);
  EXPECT_EQ(PlayerPrefs::GetInt("_content_skin_b_unlock"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("_content_skin_b_bought"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("_content_skin_b_new"), 1);
  b->SetIsNew(false);
  // The fallback of -1 tells a stored 0 from a missing key: clearing the flag writes 0 and does
  // not delete the entry.
  EXPECT_EQ(PlayerPrefs::GetInt("_content_skin_b_new", -1), 0);
  EXPECT_FALSE(b->IsNew());

  const ContentItemSkin* a = Skin("skin_a");
  a->SetIsUnlocked(false);
  a->SetIsBought(false);
  // A preset flag cannot be switched off, so the setter leaves no key behind that would contradict
  // it.
  EXPECT_FALSE(PlayerPrefs::HasKey("_content_skin_a_unlock"));
  EXPECT_FALSE(PlayerPrefs::HasKey("_content_skin_a_bought"));
  EXPECT_TRUE(a->IsUnlocked());
  EXPECT_TRUE(a->IsBought());

  // Unlocked from the start but not owned: buyable from the start.
  auto c = Make();
  c->skins[1].preUnlocked = true;
  const ContentManager* again = Install(std::move(c));
  const ContentItemBase* pre = again->Find("skin_b");
  // Clears the flags stored for skin_b earlier in this test; otherwise its bought flag would still
  // read as 1.
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(pre->IsUnlocked());
  EXPECT_FALSE(pre->IsBought());
}

TEST_F(ContentCatalogueTest, ASingleSelectGroupKeepsTheLastStoredIdentifierAndStoresOnlyTheNewOne) {
  // Two identifiers in a group that allows one: the last one, skin_b, counts.
  PlayerPrefs::SetString("_contentgroup_skins_select", "skin_a;skin_b");
  EXPECT_EQ(catalogue_->SelectedSkin(), Skin("skin_b"));
  catalogue_->SetSelectedSkin(Skin("skin_a"));
  EXPECT_EQ(PlayerPrefs::GetString("_contentgroup_skins_select"), "skin_a");
  // Setting none clears a single-select group; the default is worn again.
  catalogue_->SetSelectedHat(nullptr);
  // The fallback text tells an empty stored selection from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetString("_contentgroup_hats_select", "unset"), "");
  EXPECT_EQ(catalogue_->SelectedHat(), Hat("hat_none"));
}

TEST_F(ContentCatalogueTest, AMultipleSelectGroupTogglesItsItemsInOrder) {
  auto c = Make();
  c->hatGroup.isMultipleSelect = true;
  const ContentManager* multi = Install(std::move(c));
  const ContentGroup& hats = *multi->GetContentGroup(ShopContentType::Hat);
  const ContentItemBase* none = multi->Find("hat_none");
  const ContentItemBase* x = multi->Find("hat_x");
  hats.SetSelectString("");
  hats.ToggleSelection(x);
  // The stored order is the order of the toggles, not that of the group, so hat_x comes first.
  // Toggling hat_x again removes it and returns what is still selected.
  hats.ToggleSelection(none);
  EXPECT_EQ(hats.SelectString(), "hat_x;hat_none");
  EXPECT_EQ(hats.ToggleSelection(x), std::vector<const ContentItemBase*>{none});
  EXPECT_EQ(hats.SelectString(), "hat_none");
}

TEST_F(ContentCatalogueTest, AStoredSelectionNamingNoItemFallsBackToTheDefaultWithAWarning) {
  struct Case {
    const char* stored;
    const char* why;
  };
  for (const Case& c : {Case{"skin_gone", "an outfit removed from the catalogue"},
                        Case{"skin_spare", "an outfit the group does not list"},
                        Case{"hat_x", "an item of the other group"}, Case{"\x01garbage;", "damage"}}) {
    // A new capture for each case, so a warning from an earlier case cannot satisfy a later one.
    support::LogCapture log;
    PlayerPrefs::SetString("_contentgroup_skins_select", c.stored);
    EXPECT_EQ(catalogue_->SelectedSkin(), Skin("skin_a")) << c.why;
    const auto warnings = log.Of(engine::LogLevel::Warning);
    const bool warned = std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
      return w.find("_contentgroup_skins_select") != std::string::npos;
    });
    EXPECT_TRUE(warned) << c.why;
  }
  // A number where the text belongs reads as text; it names no item either.
  PlayerPrefs::SetInt("_contentgroup_skins_select", 5);
  EXPECT_EQ(catalogue_->SelectedSkin(), Skin("skin_a"));
  // Flags of an item no longer in the catalogue are never read: they do not change what the shop lists.
  PlayerPrefs::SetInt("_content_skin_gone_unlock", 1);
  // Two hats and two outfits. skin_spare is in the pool, but no group lists it, so it is not
  // counted.
  EXPECT_EQ(catalogue_->GetAllContents().size(), 4u);
}

TEST_F(ContentCatalogueTest, HatsComeBeforeOutfitsWhileEachIndexCountsWithinItsGroup) {
  const auto all = catalogue_->GetAllContents();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->contentID, "hat_none");
  EXPECT_EQ(all[2]->contentID, "skin_a");
  EXPECT_EQ(Hat("hat_x")->Index(), 1);
  EXPECT_EQ(Skin("skin_b")->Index(), 1);
  // -1 marks an item that its group does not list.
  EXPECT_EQ(Skin("skin_spare")->Index(), -1);
  EXPECT_EQ(Skin("skin_b")->ContentType(), ShopContentType::Skin);
  EXPECT_EQ(Hat("hat_x")->ContentType(), ShopContentType::Hat);
  EXPECT_EQ(catalogue_->GetContentGroup(ShopContentType::AnimJump), nullptr);
}

TEST_F(ContentCatalogueTest, TheBuildCheckFindsMissingAndDuplicateItems) {
  EXPECT_EQ(catalogue_->OnPreBuild(), ContentManager::kContentsFine);
  auto missing = Make();
  missing->hatGroup.itemIDs.push_back("hat_gone");
  EXPECT_EQ(Install(std::move(missing))->OnPreBuild(), ContentManager::kNullContent);
  auto listedTwice = Make();
  // Here one item is listed twice by the same group.
  listedTwice->skinGroup.itemIDs.push_back("skin_b");
  EXPECT_EQ(Install(std::move(listedTwice))->OnPreBuild(), ContentManager::kDuplicateContent);
  auto twoOfOneID = Make();
  // Here two items share one identifier across kinds: the hat takes the name of the unlisted spare
  // outfit. The hat group is changed to match, so the check does not stop at a missing item first.
  twoOfOneID->hats[1].contentID = "skin_spare";
  twoOfOneID->hatGroup.itemIDs = {"hat_none", "skin_spare"};
  EXPECT_EQ(Install(std::move(twoOfOneID))->OnPreBuild(), ContentManager::kDuplicateContent);
}

TEST_F(ContentCatalogueTest, APackTakesItemsByKindAndKeepsOnlyOwnedOnesForPlay) {
  ContentPack previous = catalogue_->CurrentContentPack();
  ContentPack preview = previous.Copy();
  preview.SetItem(Skin("skin_b"));
  preview.SetItem(Hat("hat_x"));
  // Setting null changes nothing: both items chosen above are still in the pack.
  preview.SetItem(nullptr);
  EXPECT_EQ(preview.skin, Skin("skin_b"));
  EXPECT_EQ(preview.hat, Hat("hat_x"));

  Skin("skin_b")->SetIsUnlocked(true);  // unlocked, not bought: not worn outside the shop
  Hat("hat_x")->SetIsUnlocked(true);
  Hat("hat_x")->SetIsBought(true);
  ContentPack play = preview.Copy();
  // Each kind is judged by itself. skin_b is unlocked but not bought, so the outfit goes back to
  // the previous skin_a, while the owned hat_x stays.
  play.ValidateForGame(previous);
  EXPECT_EQ(play.skin, Skin("skin_a"));
  EXPECT_EQ(play.hat, Hat("hat_x"));
  catalogue_->SetCurrentContentPack(play);
  EXPECT_EQ(PlayerPrefs::GetString("_contentgroup_skins_select"), "skin_a");
  EXPECT_EQ(PlayerPrefs::GetString("_contentgroup_hats_select"), "hat_x");
}

// The shipped catalogue: enough to want, priced by progress, every hat and icon in place.
TEST(ShippedContentCatalogueTest, HasTheOutfitsAndHatsThePlayerCanEarnAndEveryFileTheyName) {
  support::QuietLog quiet;
  engine::Engine engine;
  GameAssets::Register();
  const ContentManager* c = ContentManager::Instance();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->OnPreBuild(), ContentManager::kContentsFine);
  EXPECT_GE(c->skinGroup.items.size(), 12u);
  EXPECT_GE(c->hatGroup.items.size(), 9u) << "eight hats and the bare head";
  ASSERT_NE(c->defaultSkin(), nullptr);
  ASSERT_NE(c->defaultHat(), nullptr);
  EXPECT_TRUE(c->defaultSkin()->IsBought() && c->defaultHat()->IsBought());
  int adOnly = 0;
  for (const ContentGroup* group : {&c->skinGroup, &c->hatGroup}) {
    // Level and cost start again for each group, so hats and outfits are not compared with each
    // other.
    int lastLevel = 0, lastCost = 0;
    for (const ContentItemBase* item : group->items) {
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(std::filesystem::exists(engine::UiAssets::SpriteFile(item->displayIcon))) << item->contentID;
      // Items earned only through ads are counted but left out of the price order, and they do not
      // move the last level or cost.
      if (item->adOnly) {
        ++adOnly;
        continue;
      }
      if (item->preBought) continue;
      EXPECT_GE(item->unlockLevel, lastLevel) << item->contentID << ": the groups run in unlock order";
      // Items with the same unlock level may cost the same or less than the one before. Only a
      // step to a higher level must cost more than the item just before it.
      if (item->unlockLevel > lastLevel) {
        EXPECT_GT(item->buyCost, lastCost) << item->contentID;
      }
      lastLevel = item->unlockLevel;
      lastCost = item->buyCost;
    }
  }
  EXPECT_GE(adOnly, 2);
  for (const ContentItemHat& hat : c->hats) {
    // An empty name is the bare head, which has no template to find.
    if (!hat.hat.empty()) {
      EXPECT_NE(engine::TemplateRegistry::Find(hat.hat), nullptr) << hat.hat;
    }
  }
}

}  // namespace
