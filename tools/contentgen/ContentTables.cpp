/*
 * Holds the shop's outfits and hats as tables in code and turns them into JSON. Catalogue() writes
 * the items with their prices, unlock rules and looks, plus the groups that list them by ID.
 * Hats() writes one object template for each hat that has a model, built from simple shapes. Both
 * read the same HatDefs() table, so the template names in the catalogue match the templates
 * produced. ItemJson writes the fields that skins and hats share. Colours are kept as 0xRRGGBB and
 * converted only on output.
 */
#include "tools/contentgen/ContentTables.h"

#include <cmath>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/render/MeshShape.h"
#include "engine/render/RenderData.h"
#include "game/ContentItem.h"

namespace contentgen {
namespace {

using engine::Color;
using engine::MeshShape;
using engine::MeshShapeKind;
using engine::Vec3;
using json = nlohmann::json;

// Each byte becomes a fraction of 255 and alpha is 1: 0xFF8000 gives (1, 0.502, 0, 1).
Color Hex(unsigned rgb) {
  return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

json ColorJson(const Color& c) {
  const auto r3 = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
  return json::array({r3(c.r), r3(c.g), r3(c.b), r3(c.a)});
}

// The price of an item unlocked by the win of `level`: more for later levels, in steps of 10 coins.
int PriceFor(int level) { return 20 + 25 * level + 10 * (level / 4) * (level / 4); }
// Items an ad unlocks early or alone cost what a mid-game item costs.
constexpr int kAdOnlyPrice = 300;

// One recoloured part of an outfit. The tables fill it by position, so a row that wants a glow
// must also give the three pattern fields before it, as in {"PomPom", 0xFFB703, P::Plain, 0, 6,
// 0x552200}. With Plain those values are not written.
struct Look {
  const char* part;
  unsigned color;
  SkinPattern pattern = SkinPattern::Plain;
  unsigned patternColor = 0xFFFFFF;
  int repeat = 6;
  unsigned emissive = 0;
};

// One skin of the shop. A level of 0 means worn from the start only when adOnly is false; the ad
// items also carry 0, and ItemJson tells the two apart.
struct Outfit {
  const char* id;
  const char* name;
  int level;  // 0: worn from the start
  bool adOnly;
  ContentRarity rarity;
  std::vector<Look> looks;
};

// Her own colours are pink with white trim, gold pom-poms and a blue bow (tools/chargen); the first outfit
// is that look, the others recolour the top and skirt ("Squad"), the belly band and shoes ("Trim"), the
// pom-poms, the bow and sometimes the hair.
std::vector<Outfit> Outfits() {
  using P = SkinPattern;
  using R = ContentRarity;
  // The row order is the order in the catalogue. Each id also names the item's icon, and
  // "skin_squad" is repeated as the default in Catalogue(), so a renamed id must change there too.
  // That first row has no looks, which leaves her own colours as they are.
  return {
      {"skin_squad", "Squad Pink", 0, false, R::Rare, {}},
      {"skin_mint",
       "Mint Stripes",
       2,
       false,
       R::Rare,
       {{"Squad", 0x3DDC97, P::Stripes, 0xFFFFFF, 8}, {"Trim", 0xFFFFFF}, {"PomPom", 0xFFFFFF}, {"Bow", 0x3DDC97}}},
      {"skin_sunny",
       "Sunny Dots",
       3,
       false,
       R::Rare,
       {{"Squad", 0xFFC93C, P::Dots, 0xFFFFFF, 6}, {"Trim", 0xFF7A1A}, {"PomPom", 0xFF7A1A}, {"Bow", 0xFF7A1A}}},
      {"skin_sailor",
       "Sailor Bands",
       4,
       false,
       R::Rare,
       {{"Squad", 0x1F3A93, P::Bands, 0xFFFFFF, 5}, {"Trim", 0xE63946}, {"PomPom", 0xE63946}, {"Bow", 0xE63946}}},
      {"skin_grape",
       "Grape Checks",
       5,
       false,
       R::Epic,
       {{"Squad", 0x7B2FF7, P::Checks, 0xC9A7FF, 6},
        {"Trim", 0xC9A7FF},
        {"PomPom", 0xF2E8FF},
        {"Bow", 0xFFD43B},
        {"Hair", 0x3A2416}}},
      {"skin_lava",
       "Lava Zigzag",
       6,
       false,
       R::Epic,
       {{"Squad", 0xD62828, P::Zigzag, 0xFFB703, 6},
        {"Trim", 0x2B2D42},
        {"PomPom", 0xFFB703, P::Plain, 0, 6, 0x552200},
        {"Bow", 0x2B2D42}}},
      {"skin_sweetheart",
       "Sweetheart",
       7,
       false,
       R::Epic,
       {{"Squad", 0xFFC2D6, P::Hearts, 0xE5383B, 5},
        {"Trim", 0xE5383B},
        {"PomPom", 0xFF4D8D},
        {"Bow", 0xE5383B},
        {"Hair", 0xF5D06F}}},
      {"skin_forest",
       "Forest Ranger",
       8,
       false,
       R::Epic,
       {{"Squad", 0x2D6A4F, P::Bands, 0xF4D35E, 4},
        {"Trim", 0xF4D35E},
        {"PomPom", 0xF4D35E},
        {"Bow", 0x95D5B2},
        {"Hair", 0x7F4F24}}},
      {"skin_tiger",
       "Tiger",
       10,
       false,
       R::Legendary,
       {{"Squad", 0xFF8C1A, P::Stripes, 0x1B1B1B, 10}, {"Trim", 0x1B1B1B}, {"PomPom", 0xFFFFFF}, {"Bow", 0x1B1B1B}}},
      {"skin_midnight",
       "Midnight Sparkle",
       12,
       false,
       R::Legendary,
       {{"Squad", 0x14213D, P::Dots, 0x9BF6FF, 9},
        {"Trim", 0xC0C0D8},
        {"PomPom", 0x4CC9F0, P::Plain, 0, 6, 0x0A4A66},
        {"Bow", 0x9BF6FF},
        {"Hair", 0x1B1B3A}}},
      {"skin_candy",
       "Candy Cane",
       14,
       false,
       R::Legendary,
       {{"Squad", 0xFFFFFF, P::Stripes, 0xE63946, 12}, {"Trim", 0xE63946}, {"PomPom", 0x2A9D8F}, {"Bow", 0x2A9D8F}}},
      {"skin_royal",
       "Royal Gold",
       16,
       false,
       R::Ultimate,
       {{"Squad", 0x5A189A, P::Zigzag, 0xFFC300, 7},
        {"Trim", 0xFFC300, P::Plain, 0, 6, 0x332600},
        {"PomPom", 0xFFD60A, P::Plain, 0, 6, 0x4D3B00},
        {"Bow", 0xFFC300},
        {"Hair", 0x2B1A10}}},
      {"skin_neon",
       "Neon Night",
       0,
       true,
       R::Ultimate,
       {{"Squad", 0x1B1B1B, P::Checks, 0x39FF14, 6},
        {"Trim", 0x39FF14, P::Plain, 0, 6, 0x0E5C04},
        {"PomPom", 0x39FF14, P::Plain, 0, 6, 0x1A8C0A},
        {"Bow", 0xFF2BD6},
        {"Hair", 0xFF2BD6}}},
      {"skin_sherbet",
       "Sherbet",
       0,
       true,
       R::Epic,
       {{"Squad", 0xFFB4A2, P::Dots, 0xB8F2E6, 7}, {"Trim", 0xB8F2E6}, {"PomPom", 0xFFE5D9}, {"Bow", 0x84DCC6}}},
  };
}

// One shape of a hat with its colour and placing. Position and scale are in the units the hat was
// drawn in; Hats() enlarges them on output, so the numbers here must not include kHeadFit. An
// emissive of 0 means no glow.
struct Piece {
  MeshShape shape;
  unsigned color;
  Vec3 position;
  Vec3 rotation{0};
  Vec3 scale{1};
  unsigned emissive = 0;
};

// One hat of the shop. An empty templateName marks the entry without a model: it is still listed
// in the catalogue, but Hats() makes no template for it.
struct HatDef {
  const char* id;
  const char* name;
  const char* templateName;  // empty: no hat
  int level;
  bool adOnly;
  ContentRarity rarity;
  std::vector<Piece> pieces;
};

// Like the helpers after it, starts from the kind's defaults and then sets the sizes and the
// segment counts, which fix how finely each hat part is meshed.
MeshShape Sphere(float r) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Sphere);
  s.radius = r;
  s.segments = 18;
  s.rings = 10;
  return s;
}
MeshShape Cylinder(float r, float h) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Cylinder);
  s.radius = r;
  s.height = h;
  s.segments = 24;
  return s;
}
// A top radius of 0 gives a pointed tip, as on the party cone and the horn; the cowboy hat's crown
// uses 0.11 to stay blunt.
MeshShape Cone(float bottom, float top, float h) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Cone);
  s.bottomRadius = bottom;
  s.topRadius = top;
  s.height = h;
  s.segments = 20;
  return s;
}
// The major radius runs to the middle of the tube, so Torus(0.1, 0.02) reaches 0.12 from its
// centre and leaves a hole of radius 0.08.
MeshShape Torus(float major, float minor) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Torus);
  s.majorRadius = major;
  s.minorRadius = minor;
  s.majorSegments = 28;
  s.minorSegments = 10;
  return s;
}
MeshShape Capsule(float r, float h) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Capsule);
  s.radius = r;
  s.height = h;
  s.segments = 14;
  s.capRings = 4;
  return s;
}
// The rounding should stay within half the thinnest side: the cap's peak is 0.02 thick and uses
// 0.008.
MeshShape Box(const Vec3& size, float round) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Box);
  s.size = size;
  s.radius = round;
  s.cornerSegments = 2;
  return s;
}

// Pieces in the hat locator's space: +y up from the top of her head, +z the way she faces, drawn for her
// head before it grew and written scaled by kHeadFit about the locator (the top of her hair) and sunk by
// kHeadSink.
// How much larger her head is than the one the hats were drawn for, and how far below the top of her hair
// a hat's origin sits once scaled, so brims and bands rest round her head instead of on its crown.
constexpr float kHeadFit = 1.5f;
// Taken off after the scaling, so it is a distance at her present head size and is not itself
// multiplied by kHeadFit.
constexpr float kHeadSink = 0.07f;

// Builds the table anew on each call. Most hats are spelled out in full; the crown and the flower
// crown start with no pieces and get theirs in the loop at the end, because their parts stand in a
// ring worked out by sine and cosine.
std::vector<HatDef> HatDefs() {
  using R = ContentRarity;
  std::vector<HatDef> hats = {
      {"hat_none", "No Hat", "", 0, false, R::Rare, {}},
      {"hat_party",
       "Party Cone",
       "HatParty",
       2,
       false,
       R::Rare,
       {{Cone(0.11f, 0.0f, 0.30f), 0x39C6FF, {0, 0.15f, 0}, {0, 0, 8}},
        {Torus(0.1f, 0.02f), 0xFFFFFF, {0, 0.02f, 0}, {0, 0, 8}},
        {Torus(0.066f, 0.016f), 0xFF4D8D, {-0.013f, 0.11f, 0}, {0, 0, 8}},
        {Sphere(0.045f), 0xFFD43B, {-0.04f, 0.3f, 0}}}},
      {"hat_top",
       "Top Hat",
       "HatTop",
       3,
       false,
       R::Rare,
       {{Cylinder(0.21f, 0.02f), 0x2E1A4D, {0, 0.0f, 0}},
        {Cylinder(0.125f, 0.24f), 0x2E1A4D, {0, 0.13f, 0}},
        {Cylinder(0.128f, 0.05f), 0xE63946, {0, 0.04f, 0}}}},
      {"hat_beanie",
       "Cosy Beanie",
       "HatBeanie",
       4,
       false,
       R::Rare,
       {{Sphere(0.19f), 0x2EC4B6, {0, -0.05f, -0.01f}, Vec3(0), Vec3{1, 0.72f, 1}},
        {Torus(0.178f, 0.038f), 0xFFFFFF, {0, -0.06f, -0.01f}},
        {Sphere(0.065f), 0xFFFFFF, {0, 0.11f, -0.01f}}}},
      {"hat_crown", "Crown", "HatCrown", 5, false, R::Epic, {}},
      {"hat_cap",
       "Ball Cap",
       "HatCap",
       6,
       false,
       R::Epic,
       {{Sphere(0.185f), 0xE63946, {0, -0.05f, 0}, Vec3(0), Vec3{1, 0.62f, 1}},
        {Box({0.26f, 0.02f, 0.17f}, 0.008f), 0xE63946, {0, -0.07f, 0.2f}, {-8, 0, 0}},
        {Sphere(0.027f), 0xFFFFFF, {0, 0.065f, 0}}}},
      {"hat_bunny",
       "Bunny Ears",
       "HatBunny",
       7,
       false,
       R::Epic,
       {{Capsule(0.045f, 0.3f), 0xFFFFFF, {-0.075f, 0.13f, -0.02f}, {0, 0, 14}},
        {Capsule(0.045f, 0.3f), 0xFFFFFF, {0.075f, 0.13f, -0.02f}, {0, 0, -14}},
        {Capsule(0.024f, 0.22f), 0xFFA6C9, {-0.078f, 0.14f, 0.012f}, {0, 0, 14}},
        {Capsule(0.024f, 0.22f), 0xFFA6C9, {0.078f, 0.14f, 0.012f}, {0, 0, -14}}}},
      {"hat_halo",
       "Halo",
       "HatHalo",
       9,
       false,
       R::Legendary,
       {{Torus(0.15f, 0.024f), 0xFFE066, {0, 0.09f, 0}, Vec3(0), Vec3(1), 0x8C6A00}}},
      {"hat_cowboy",
       "Cowboy Hat",
       "HatCowboy",
       11,
       false,
       R::Legendary,
       {{Cylinder(0.27f, 0.025f), 0xB5651D, {0, -0.005f, 0}, Vec3(0), Vec3{1, 1, 0.85f}},
        {Cone(0.145f, 0.11f, 0.17f), 0xB5651D, {0, 0.085f, 0}},
        {Cylinder(0.147f, 0.035f), 0x3A2416, {0, 0.03f, 0}}}},
      {"hat_flowers", "Flower Crown", "HatFlowers", 13, false, R::Legendary, {}},
      {"hat_unicorn",
       "Unicorn Horn",
       "HatUnicorn",
       0,
       true,
       R::Ultimate,
       {{Cone(0.045f, 0.0f, 0.24f), 0xFFF1C1, {0, 0.07f, 0.09f}, {22, 0, 0}, Vec3(1), 0x33291A},
        {Torus(0.036f, 0.008f), 0xFFC8E6, {0, 0.03f, 0.075f}, {22, 0, 0}},
        {Torus(0.026f, 0.007f), 0xC8B6FF, {0, 0.085f, 0.097f}, {22, 0, 0}},
        {Cone(0.05f, 0.0f, 0.1f), 0xFFF1C1, {-0.12f, 0.0f, -0.02f}, {0, 0, 28}},
        {Cone(0.05f, 0.0f, 0.1f), 0xFFF1C1, {0.12f, 0.0f, -0.02f}, {0, 0, -28}}}},
      {"hat_cat",
       "Cat Ears",
       "HatCat",
       0,
       true,
       R::Epic,
       {{Cone(0.075f, 0.0f, 0.13f), 0x2B2D42, {-0.11f, 0.02f, -0.01f}, {0, 0, 22}},
        {Cone(0.075f, 0.0f, 0.13f), 0x2B2D42, {0.11f, 0.02f, -0.01f}, {0, 0, -22}},
        {Cone(0.045f, 0.0f, 0.08f), 0xFF8FAB, {-0.105f, 0.015f, 0.02f}, {0, 0, 22}},
        {Cone(0.045f, 0.0f, 0.08f), 0xFF8FAB, {0.105f, 0.015f, 0.02f}, {0, 0, -22}}}},
  };
  // The crown: a gold band with five points and a gem in front.
  for (HatDef& h : hats) {
    // Compared as a std::string because == on two char pointers would compare addresses, not text.
    if (std::string(h.id) == "hat_crown") {
      h.pieces.push_back({Cylinder(0.14f, 0.08f), 0xFFC53D, {0, 0.02f, 0}, Vec3(0), Vec3(1), 0x3D2B00});
      for (int i = 0; i < 5; ++i) {
        // Five points, 72 degrees apart, in radians. Point 0 sits at +z, straight in front; point
        // 1 is at x = 0.125 * sin 72 = 0.119 and z = 0.125 * cos 72 = 0.039.
        const float a = static_cast<float>(i) * 72.0f * 3.14159265f / 180.0f;
        h.pieces.push_back({Cone(0.04f, 0.0f, 0.1f),
                            0xFFC53D,
                            {0.125f * std::sin(a), 0.11f, 0.125f * std::cos(a)},
                            Vec3(0),
                            Vec3(1),
                            0x3D2B00});
      }
      // Centred at z = 0.14, the band's own radius, so half of the gem stands out in front.
      h.pieces.push_back({Sphere(0.026f), 0xE63946, {0, 0.02f, 0.14f}});
    }
    if (std::string(h.id) == "hat_flowers") {
      // The ring's radius, 0.165, is used again for the flowers below; change one and the flowers
      // leave the ring.
      h.pieces.push_back({Torus(0.165f, 0.022f), 0x52B788, {0, -0.01f, 0}});
      const unsigned colors[] = {0xFF70A6, 0xFFD670, 0xFFFFFF, 0xFF9770};
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
        // Four colours over eight flowers go round twice, so flowers facing each other across the
        // ring (i and i + 4) share a colour.
        h.pieces.push_back({Sphere(0.042f), colors[i % 4], {0.165f * std::sin(a), 0.0f, 0.165f * std::cos(a)}});
      }
    }
  }
  return hats;
}

// Writes the fields shared by skins and hats, with one of three unlock rules: owned from the
// start, ad only, or unlocked at a level and then bought.
json ItemJson(const char* id, const char* name, int level, bool adOnly, ContentRarity rarity, const char* iconPrefix) {
  json j;
  j["contentID"] = id;
  j["displayName"] = name;
  // The prefix and id give "content/skin_mint", in step with ContentIcons, which saves the picture
  // as skin_mint.png in the sprites' content folder.
  j["displayIcon"] = std::string(iconPrefix) + id;
  // Written by name rather than by number, so reordering the enum does not change what the file
  // says.
  j["rarity"] = std::string(engine::EnumToName(rarity));
  // Both conditions are needed: ad items have level 0 as well, and without the adOnly test they
  // would be given away from the start.
  if (level == 0 && !adOnly) {
    j["preUnlocked"] = true;
    j["preBought"] = true;
    j["unlockLevel"] = 0;
    j["buyCost"] = 0;
  } else if (adOnly) {
    // Neither preUnlocked nor preBought is written here. The level of 0 sets no level to reach,
    // and the fixed price replaces PriceFor, which would give just 20 for level 0.
    j["adOnly"] = true;
    j["unlockLevel"] = 0;
    j["buyCost"] = kAdOnlyPrice;
  } else {
    j["unlockLevel"] = level;
    // The last term of the price uses whole-number division, so it grows in jumps every four
    // levels: level 3 costs 20 + 75 + 0 = 95, level 4 costs 20 + 100 + 10 = 130, and level 10
    // costs 20 + 250 + 40 = 310.
    j["buyCost"] = PriceFor(level);
  }
  return j;
}

}  // namespace

// Walks both tables once and fills two arrays for each: the full items, and their IDs for the
// group that lists them. Both are filled in the same pass, so items and IDs keep the same order.
nlohmann::json ContentTables::Catalogue() {
  json skins = json::array(), hats = json::array(), skinIDs = json::array(), hatIDs = json::array();
  for (const Outfit& o : Outfits()) {
    json j = ItemJson(o.id, o.name, o.level, o.adOnly, o.rarity, "content/");
    json looks = json::array();
    for (const Look& l : o.looks) {
      json look{{"part", l.part}, {"color", ColorJson(Hex(l.color))}};
      // A plain part gets no pattern keys at all, which keeps the filler values of the glowing
      // rows out of the file.
      if (l.pattern != SkinPattern::Plain) {
        look["pattern"] = std::string(engine::EnumToName(l.pattern));
        look["patternColor"] = ColorJson(Hex(l.patternColor));
        look["repeat"] = l.repeat;
      }
      if (l.emissive) look["emissive"] = ColorJson(Hex(l.emissive));
      looks.push_back(look);
    }
    // The double braces make an object with the key "looks"; a single pair would give a
    // two-element array. An outfit without looks gets an empty list.
    j["skinMaterial"] = {{"looks", looks}};
    skins.push_back(j);
    skinIDs.push_back(o.id);
  }
  for (const HatDef& h : HatDefs()) {
    json j = ItemJson(h.id, h.name, h.level, h.adOnly, h.rarity, "content/");
    // An empty string for the bare-headed entry; otherwise the name under which Hats() returns the
    // template.
    j["hat"] = h.templateName;
    hats.push_back(j);
    hatIDs.push_back(h.id);
  }
  json c;
  c["skinGroup"] = {{"groupID", "skins"}, {"isMultipleSelect", false}, {"type", "Skin"}, {"items", skinIDs}};
  // This ID and the hat's below are plain literals, so they must match rows of Outfits() and
  // HatDefs().
  c["defaultSkin"] = "skin_squad";
  c["hatGroup"] = {{"groupID", "hats"}, {"isMultipleSelect", false}, {"type", "Hat"}, {"items", hatIDs}};
  c["defaultHat"] = "hat_none";
  c["skins"] = skins;
  c["hats"] = hats;
  return c;
}

// Turns each hat with a model into a template: a root object with the hat's name and one child for
// each piece, carrying a mesh and a material.
std::vector<ContentTables::HatTemplate> ContentTables::Hats() {
  std::vector<HatTemplate> out;
  for (const HatDef& h : HatDefs()) {
    if (std::string(h.templateName).empty()) continue;
    json children = json::array();
    // Restarts for each hat, so the children are Part0, Part1 and so on, in table order.
    int n = 0;
    for (const Piece& p : h.pieces) {
      json material{{"name", std::string(h.templateName) + "Part"}, {"color", ColorJson(Hex(p.color))}};
      if (p.emissive) material["emissive"] = ColorJson(Hex(p.emissive));
      // Scaled about the locator first, then lowered: the party cone's ball at (-0.04, 0.3, 0)
      // ends up at (-0.06, 0.45 - 0.07, 0) = (-0.06, 0.38, 0).
      const Vec3 at = p.position * kHeadFit - Vec3(0, kHeadSink, 0);
      // Grows by the same factor as the positions, so the pieces keep touching as drawn. A piece's
      // own stretch is kept: the beanie's (1, 0.72, 1) becomes (1.5, 1.08, 1.5).
      const Vec3 scale = p.scale * kHeadFit;
      json child{{"name", "Part" + std::to_string(n++)},
                 {"position", {at.x, at.y, at.z}},
                 {"components", json::array({json{{"type", "MeshRenderer"},
                                                  {"mesh", engine::RenderData::ShapeToJson(p.shape)},
                                                  {"material", material}}})}};
      // Left out when zero; the scale is always written, because kHeadFit makes it differ from 1
      // even for an unstretched piece.
      if (p.rotation != Vec3(0)) child["rotation"] = {p.rotation.x, p.rotation.y, p.rotation.z};
      child["scale"] = {scale.x, scale.y, scale.z};
      children.push_back(child);
    }
    out.push_back({h.templateName, json{{"name", h.templateName}, {"children", children}}});
  }
  return out;
}

}  // namespace contentgen
