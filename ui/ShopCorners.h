#pragma once
// The shop's small corners beside the coin corner: a row of chest-key icons (lit up to the keys held) and
// the switch that chooses which of the coin and key corners a screen shows.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace QuorvinExtra {

class KeyCorner : public engine::Component {
 public:
  /// The key icons, in order (the images of its children when unset).
  std::vector<engine::Ref<engine::Image>> images;
  /// Sprites (names under ui/sprites/; empty keeps the image's own) and colours of a held and a missing key.
  std::string onSprite;
  std::string offSprite;
  engine::Color onColor = engine::Color::White();
  engine::Color offColor = engine::Color::White();

  /// Icon i shows onSprite in onColor when i < `overrideKeyCount` (the stored key count when none).
  void Refresh(std::optional<int> overrideKeyCount);
  /// Lays its row out again at once.
  void RebuildLayout();

  /// Layout fields: onSprite, offSprite, onColor, offColor.
  static void Describe(engine::FieldList<KeyCorner>& f);
};

class CommonRightCorner : public engine::Component {
 public:
  /// The two corners (children "Coin" and "Keys" when unset) and whether each shows.
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::GameObject> keys;
  bool keysOn = true;
  bool coinsOn = true;

  void OnEnable() override { Refresh(); }
  /// `coin` shows as coinsOn, `keys` as keysOn.
  void Refresh();

  /// Layout fields: coin, keys (paths below its node), keysOn, coinsOn.
  static void Describe(engine::FieldList<CommonRightCorner>& f);
};

}  // namespace QuorvinExtra
