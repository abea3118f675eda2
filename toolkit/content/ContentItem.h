#pragma once
// The generic part of a cosmetics catalogue: an item whose unlock, bought and new flags live in the
// preference store under keys made of its identifier, and a group of items whose selection is stored as
// the selected identifiers joined with ";".
//
//   item.contentID = "skin_mint";        // keys "_content_skin_mint_unlock", "_bought", "_new"
//   item.SetIsUnlocked(true);
//   group.groupID = "skins";             // key "_contentgroup_skins_select"
//   group.SetSelectedContent(&item);

#include <algorithm>
#include <string>
#include <vector>

namespace QuorvinExtra {

class ContentItem {
 public:
  virtual ~ContentItem() = default;

  /// Unique identifier; forms the storage keys.
  std::string contentID;
  /// Unlocked from the start: the stored unlock flag is never read or written.
  bool preUnlocked = false;
  /// Owned from the start: the stored bought flag is never read or written.
  bool preBought = false;
  /// 1-based level number whose win unlocks the item.
  int unlockLevel = 0;
  /// Price in coins once unlocked.
  int buyCost = 0;
  /// Shown name.
  std::string displayName;
  /// Sprite name of the icon (`<assets>/ui/sprites/<name>.png`); empty: none.
  std::string displayIcon;

  /// "_content_" + contentID.
  virtual std::string DataKey() const;
  /// preUnlocked, or the stored unlock flag > 0.
  virtual bool IsUnlocked() const;
  /// Stores the flag (1 or 0); dropped when preUnlocked. The flags live in the store, not in the item.
  virtual void SetIsUnlocked(bool value) const;
  /// preBought, or the stored bought flag > 0.
  virtual bool IsBought() const;
  /// Stores the flag (1 or 0); dropped when preBought.
  virtual void SetIsBought(bool value) const;
  /// The stored new flag > 0: unlocked by a win and not yet looked at in the shop.
  virtual bool IsNew() const;
  /// Stores the flag (1 or 0).
  virtual void SetIsNew(bool value) const;
};

class ContentGroup {
 public:
  virtual ~ContentGroup() = default;

  /// Designer identifier; forms the storage key.
  std::string groupID;
  /// Several items may be selected at once (otherwise only the last one counts).
  bool isMultipleSelect = false;

  /// "_contentgroup_" + groupID.
  virtual std::string DataKey() const;
  /// The stored selection text (DataKey() + "_select"); empty when never written.
  virtual std::string SelectString() const;
  virtual void SetSelectString(const std::string& value) const;

  /// The pieces of a selection text, split at every ";" ("" gives one empty piece).
  static std::vector<std::string> SplitSelection(const std::string& text);
  /// Warns once per group and stored text that a stored identifier matches no item of the group.
  void WarnUnknownSelection(const std::string& piece) const;

 private:
  mutable std::string lastWarned_;
};

/// A group of items of type T (a ContentItem type). It lists its items; it does not own them.
template <class T>
class ContentGroupOf : public ContentGroup {
 public:
  /// The group's items in designer order (null entries are a catalogue fault the build check reports).
  std::vector<T*> items;

  /// The stored selection mapped to items (a piece matching no item maps to null); a single-select group
  /// gives only the last piece.
  virtual std::vector<T*> SelectedContents() const {
    const std::string text = SelectString();
    std::vector<T*> out;
    for (const std::string& piece : SplitSelection(text)) {
      T* match = nullptr;
      for (T* item : items) {
        if (item && item->contentID == piece) {
          match = item;
          break;
        }
      }
      if (!match && !piece.empty()) WarnUnknownSelection(piece);
      out.push_back(match);
    }
    if (!isMultipleSelect && !out.empty()) out.erase(out.begin(), out.end() - 1);
    return out;
  }
  /// Stores the identifiers of the non-null entries joined with ";" (empty text when none is left).
  virtual void SetSelectedContents(const std::vector<T*>& selection) const {
    std::string text;
    bool first = true;
    for (const T* item : selection) {
      if (!item) continue;
      if (!first) text += ';';
      text += item->contentID;
      first = false;
    }
    SetSelectString(text);
  }
  /// The last selected item, or null.
  virtual T* SelectedContent() const {
    std::vector<T*> all = SelectedContents();
    return all.empty() ? nullptr : all.back();
  }
  /// Replaces the last selected item with `item` (appends it to an empty selection); null clears a
  /// single-select group.
  virtual void SetSelectedContent(T* item) const {
    std::vector<T*> all = SelectedContents();
    if (all.empty()) {
      all.push_back(item);
    } else {
      all.back() = item;
    }
    SetSelectedContents(all);
  }
  /// Removes `item` from the selection when it is there, else appends it; stores and returns the list.
  std::vector<T*> ToggleSelection(T* item) const {
    std::vector<T*> all = SelectedContents();
    auto it = std::find(all.begin(), all.end(), item);
    if (it != all.end()) {
      all.erase(it);
    } else {
      all.push_back(item);
    }
    SetSelectedContents(all);
    return all;
  }
};

}  // namespace QuorvinExtra
