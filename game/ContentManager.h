#pragma once
// The cosmetics catalogue (assets/data/ContentManager.json): the outfits and hats, the two groups that
// order them for the shop, the defaults worn when nothing (or nothing known) is selected, and the
// selection every cheerleader wears. Flags and selection live in the preference store.
//
//   const ContentManager* c = ContentManager::Instance();
//   ContentPack pack = c->CurrentContentPack();   // falls back to the defaults

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/ContentGroup.h"
#include "game/ContentItem.h"
#include "game/ContentPack.h"

class ContentManager : public engine::DataAsset<ContentManager> {
 public:
  static constexpr const char* kAssetName = "ContentManager";

  /// Build-check messages.
  static constexpr const char* kNullContent = "Null content";
  static constexpr const char* kDuplicateContent = "Duplicate content id";
  static constexpr const char* kContentsFine = "Contents are fine";

  ContentGroup skinGroup;
  ContentGroup hatGroup;
  /// Identifiers of the outfit and hat worn when the selection names nothing usable.
  std::string defaultSkinID;
  std::string defaultHatID;
  /// Every outfit and hat the groups may list.
  std::vector<ContentItemSkin> skins;
  std::vector<ContentItemHat> hats;

  ContentManager() = default;
  ContentManager(const ContentManager&) = delete;
  ContentManager& operator=(const ContentManager&) = delete;

  /// The default outfit and hat (null when the identifier names none).
  const ContentItemSkin* defaultSkin() const;
  const ContentItemHat* defaultHat() const;

  /// hatGroup for Hat, skinGroup for Skin, null otherwise.
  const ContentGroup* GetContentGroup(ShopContentType type) const;
  /// The selected outfit, or the default when the selection names no outfit of the group.
  const ContentItemSkin* SelectedSkin() const;
  void SetSelectedSkin(const ContentItemSkin* skin) const;
  /// The selected hat, or the default likewise.
  const ContentItemHat* SelectedHat() const;
  void SetSelectedHat(const ContentItemHat* hat) const;
  /// The selection as a pack (defaults applied).
  ContentPack CurrentContentPack() const;
  /// Stores both of the pack's items as the selection (a null item clears its group's).
  void SetCurrentContentPack(const ContentPack& pack) const;
  /// Whether `item` is the selected hat or outfit.
  bool GetIsSelected(const ContentItemBase* item) const;
  /// Every item of the hat group, then every item of the skin group, in their orders.
  std::vector<const ContentItemBase*> GetAllContents() const;
  /// The outfit or hat of that identifier, or null.
  const ContentItemBase* Find(const std::string& contentID) const;

  /// The build check: kNullContent when a group lists an identifier that names no item of its kind,
  /// else kDuplicateContent when two items share an identifier, else kContentsFine.
  std::string OnPreBuild() const;
  bool PreBuildFine() const { return OnPreBuild() == kContentsFine; }

  /// Links the groups' identifiers to the items (done on first use; again after changing the lists).
  void Link() const;

  static void Describe(engine::FieldList<ContentManager>& f);

 private:
  void EnsureLinked() const {
    if (!linked_) Link();
  }
  mutable bool linked_ = false;
};
