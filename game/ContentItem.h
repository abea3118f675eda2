#pragma once
// The game's cosmetics: outfits (skins, a set of looks for the parts of her body) and hats (a template
// worn at her hat locator), each with a rarity and the stored flags of the toolkit's ContentItem.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldList.h"
#include "engine/math/Types.h"
#include "toolkit/content/ContentItem.h"

namespace engine {
class Material;
}

/// What a shop tab sells. Only skins and hats have items.
enum class ShopContentType { Skin = 0, Hat = 1, AnimJump = 2, AnimWin = 3 };
BW_ENUM_NAMES(ShopContentType, {ShopContentType::Skin, "Skin"}, {ShopContentType::Hat, "Hat"},
              {ShopContentType::AnimJump, "AnimJump"}, {ShopContentType::AnimWin, "AnimWin"});

/// Designer label of an item; no rule depends on it.
enum class ContentRarity { Rare = 0, Epic = 1, Legendary = 2, Ultimate = 3 };
BW_ENUM_NAMES(ContentRarity, {ContentRarity::Rare, "Rare"}, {ContentRarity::Epic, "Epic"},
              {ContentRarity::Legendary, "Legendary"}, {ContentRarity::Ultimate, "Ultimate"});

class ContentItemBase : public QuorvinExtra::ContentItem {
 public:
  using Rarity = ContentRarity;
  Rarity rarity = Rarity::Rare;
  /// Never unlocked by a win: only a rewarded ad in the shop unlocks it (unlockLevel is then ignored).
  bool adOnly = false;

  /// Skin or Hat by the item's class; none for any other.
  virtual std::optional<ShopContentType> ContentType() const { return std::nullopt; }
  /// Position in its kind's group of the catalogue (ContentManager::Instance()); -1 when not listed.
  int Index() const;
};

/// A surface pattern of an outfit look, drawn as a small repeating texture around the part.
enum class SkinPattern { Plain = 0, Stripes = 1, Bands = 2, Dots = 3, Checks = 4, Zigzag = 5, Hearts = 6 };
BW_ENUM_NAMES(SkinPattern, {SkinPattern::Plain, "Plain"}, {SkinPattern::Stripes, "Stripes"},
              {SkinPattern::Bands, "Bands"}, {SkinPattern::Dots, "Dots"}, {SkinPattern::Checks, "Checks"},
              {SkinPattern::Zigzag, "Zigzag"}, {SkinPattern::Hearts, "Hearts"});

/// How one part of the body looks in an outfit: the parts are the body's looks by name ("Squad" the top
/// and skirt, "Trim" the belly band and shoes, "PomPom", "Bow", "Hair").
struct SkinLook {
  std::string part;
  engine::Color color = engine::Color::White();
  /// The pattern's second colour (unused for Plain).
  engine::Color patternColor = engine::Color::White();
  SkinPattern pattern = SkinPattern::Plain;
  /// Pattern repeats around the part (1 to 32).
  int repeat = 6;
  /// Glow of the surface (black: none).
  engine::Color emissive = engine::Color::Black();

  /// The material this look draws with, made once and shared by every cheerleader wearing it.
  std::shared_ptr<engine::Material> Material() const;

  static void Describe(engine::FieldList<SkinLook>& f);

 private:
  mutable std::shared_ptr<engine::Material> material_;
};

/// An outfit: the looks of the parts it changes; every other part keeps the character's own look.
struct SkinMaterial {
  std::vector<SkinLook> looks;

  /// The look of `part`, or null when the outfit leaves it as it is.
  const SkinLook* LookOf(const std::string& part) const;

  static void Describe(engine::FieldList<SkinMaterial>& f);
};

class ContentItemSkin : public ContentItemBase {
 public:
  /// What she wears in this outfit.
  SkinMaterial skinMaterial;

  std::optional<ShopContentType> ContentType() const override { return ShopContentType::Skin; }
  static void Describe(engine::FieldList<ContentItemSkin>& f);
};

class ContentItemHat : public ContentItemBase {
 public:
  /// Template of the hat worn at the hat locator; empty: no hat.
  std::string hat;

  std::optional<ShopContentType> ContentType() const override { return ShopContentType::Hat; }
  static void Describe(engine::FieldList<ContentItemHat>& f);
};
