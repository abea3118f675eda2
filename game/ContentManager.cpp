/*
 * Turns the catalogue's identifier lists into item pointers, then answers what is worn, what is
 * listed and whether the data is sound. The skins and hats vectors own the items, and Link fills
 * the groups with raw pointers into them. Calls that read a group link it first if that has not
 * happened yet, so changing either vector afterwards needs another Link. A selection is read from
 * its group and then from the default identifier, so it is null only when both name nothing.
 */
#include "game/ContentManager.h"

#include <set>

#include "engine/core/Log.h"

void ContentManager::Describe(engine::FieldList<ContentManager>& f) {
  f.Add("skinGroup", &ContentManager::skinGroup)
      .Add("defaultSkin", &ContentManager::defaultSkinID)
      .Add("hatGroup", &ContentManager::hatGroup)
      .Add("defaultHat", &ContentManager::defaultHatID)
      .Add("skins", &ContentManager::skins)
      .Add("hats", &ContentManager::hats);
}

namespace {

// Linear search in which the first match wins. The result points into `list`, so it dangles once
// that vector reallocates.
template <class T>
const T* FindIn(const std::vector<T>& list, const std::string& id) {
  for (const T& item : list) {
    if (item.contentID == id) return &item;
  }
  return nullptr;
}

}  // namespace

void ContentManager::Link() const {
  linked_ = true;
  auto& skinItems = const_cast<ContentGroup&>(skinGroup).items;
  auto& hatItems = const_cast<ContentGroup&>(hatGroup).items;
  // Link may run again, and without clearing it would append a second copy of each entry.
  skinItems.clear();
  hatItems.clear();
  // An identifier that names nothing stays a null entry: the build check reports it, and the game skips it.
  for (const std::string& id : skinGroup.itemIDs) skinItems.push_back(FindIn(skins, id));
  for (const std::string& id : hatGroup.itemIDs) hatItems.push_back(FindIn(hats, id));
}

const ContentItemSkin* ContentManager::defaultSkin() const { return FindIn(skins, defaultSkinID); }
const ContentItemHat* ContentManager::defaultHat() const { return FindIn(hats, defaultHatID); }

const ContentGroup* ContentManager::GetContentGroup(ShopContentType type) const {
  EnsureLinked();
  switch (type) {
    case ShopContentType::Hat: return &hatGroup;
    case ShopContentType::Skin: return &skinGroup;
    default: return nullptr;
  }
}

const ContentItemSkin* ContentManager::SelectedSkin() const {
  EnsureLinked();
  // The cast turns both null and an item of another class into null, so either case takes the
  // default.
  const auto* skin = dynamic_cast<const ContentItemSkin*>(skinGroup.SelectedContent());
  return skin ? skin : defaultSkin();
}

void ContentManager::SetSelectedSkin(const ContentItemSkin* skin) const {
  EnsureLinked();
  skinGroup.SetSelectedContent(skin);
}

const ContentItemHat* ContentManager::SelectedHat() const {
  EnsureLinked();
  const auto* hat = dynamic_cast<const ContentItemHat*>(hatGroup.SelectedContent());
  return hat ? hat : defaultHat();
}

void ContentManager::SetSelectedHat(const ContentItemHat* hat) const {
  EnsureLinked();
  hatGroup.SetSelectedContent(hat);
}

ContentPack ContentManager::CurrentContentPack() const {
  ContentPack pack;
  pack.hat = SelectedHat();
  pack.skin = SelectedSkin();
  return pack;
}

void ContentManager::SetCurrentContentPack(const ContentPack& pack) const {
  SetSelectedSkin(pack.skin);
  SetSelectedHat(pack.hat);
}

bool ContentManager::GetIsSelected(const ContentItemBase* item) const {
  if (!item) return false;
  // Compares addresses with the selection after its fallback, so the default hat counts as
  // selected while nothing else is.
  if (const auto* hat = dynamic_cast<const ContentItemHat*>(item)) return hat == SelectedHat();
  if (const auto* skin = dynamic_cast<const ContentItemSkin*>(item)) return skin == SelectedSkin();
  return false;
}

std::vector<const ContentItemBase*> ContentManager::GetAllContents() const {
  EnsureLinked();
  std::vector<const ContentItemBase*> all(hatGroup.items.begin(), hatGroup.items.end());
  all.insert(all.end(), skinGroup.items.begin(), skinGroup.items.end());
  return all;
}

const ContentItemBase* ContentManager::Find(const std::string& contentID) const {
  // Searches the full lists, so it needs no linking and also finds items that no group lists.
  if (const ContentItemSkin* s = FindIn(skins, contentID)) return s;
  return FindIn(hats, contentID);
}

std::string ContentManager::OnPreBuild() const {
  // Links unconditionally, so lists changed since the first link are checked as they are now.
  Link();
  const std::vector<const ContentItemBase*> all = GetAllContents();
  for (const ContentItemBase* item : all) {
    if (!item) return kNullContent;
  }
  // Two items of one identifier would share their stored flags, whether the groups list both or not.
  std::set<std::string> seen;
  // Needs the null pass above, since it dereferences each entry. A group listing "a" twice fails
  // here although only one item has that identifier.
  for (const ContentItemBase* item : all) {
    if (!seen.insert(item->contentID).second) return kDuplicateContent;
  }
  // A fresh set, because the listed items are already in `seen` and would be reported as
  // duplicates of themselves.
  std::set<std::string> pool;
  for (const auto& s : skins) {
    if (!pool.insert(s.contentID).second) return kDuplicateContent;
  }
  for (const auto& h : hats) {
    if (!pool.insert(h.contentID).second) return kDuplicateContent;
  }
  return kContentsFine;
}
