#pragma once
// One hat and one outfit worn together. Plain values: whoever makes a pack owns it; the items belong to
// the catalogue.

class ContentItemBase;
class ContentItemHat;
class ContentItemSkin;

class ContentPack {
 public:
  const ContentItemHat* hat = nullptr;
  const ContentItemSkin* skin = nullptr;

  /// A hat replaces `hat`, an outfit `skin`; null or another kind changes nothing.
  void SetItem(const ContentItemBase* item);
  /// A pack with the same hat and outfit.
  ContentPack Copy() const { return *this; }
  /// Each of hat and outfit that is not both bought and unlocked falls back to `previousPack`'s.
  void ValidateForGame(const ContentPack& previousPack);

  bool operator==(const ContentPack&) const = default;
};
