#pragma once
// Corner pieces of the screens: the chest keys the player holds as a row of icons, and the switch that
// chooses which of the coin and key corners a screen shows.

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace QuorvinExtra {

class KeyCorner : public engine::Component {
 public:
  /// One icon per key slot, in order (the images of the children named "Key..." when unset).
  std::vector<engine::Ref<engine::Image>> images;
  /// The look of a held key and of an empty slot; a missing sprite keeps the image's own.
  std::shared_ptr<engine::Sprite> onSprite;
  std::shared_ptr<engine::Sprite> offSprite;
  engine::Color onColor = engine::Color::White();
  engine::Color offColor = engine::Color::White();

  /// Layout fields: onSprite, offSprite (sprite names), onColor, offColor.
  static void Describe(engine::FieldList<KeyCorner>& f);

  void Awake() override { FindParts(); }
  /// Shows the stored keys whenever the corner appears.
  void OnEnable() override { Refresh(std::nullopt); }

  /// Icon i shows a key when i < `overrideKeyCount`, or the stored key count when none.
  void Refresh(std::optional<int> overrideKeyCount);
  /// Lays the row out at once.
  void RebuildLayout();

 private:
  void FindParts();
  bool partsFound_ = false;
};

class CommonRightCorner : public engine::Component {
 public:
  /// The coin corner and the key corner (children "Coin" and "Keys" when unset).
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::GameObject> keys;
  bool keysOn = true;
  bool coinsOn = true;

  /// Layout fields: coin, keys (paths below its node), keysOn, coinsOn.
  static void Describe(engine::FieldList<CommonRightCorner>& f) {
    f.Add("coin", &CommonRightCorner::coin)
        .Add("keys", &CommonRightCorner::keys)
        .Add("keysOn", &CommonRightCorner::keysOn)
        .Add("coinsOn", &CommonRightCorner::coinsOn);
  }

  void OnEnable() override { Refresh(); }
  /// Shows the coin corner as coinsOn and the key corner as keysOn.
  void Refresh();
};

}  // namespace QuorvinExtra
