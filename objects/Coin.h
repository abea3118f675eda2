#pragma once
// A spinning coin on the track: touching it pays coins once per cheerleader, and it is back in place for
// the next one. It can also show a key look. On bonus levels a coin she has passed flies to her hip and is
// paid when it arrives.

#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "objects/EdibleObject.h"

class Cheerleader;

class Coin : public EdibleObject {
 public:
  /// The visible, spinning part; off while the coin is eaten.
  engine::Ref<engine::GameObject> root;
  /// The coin look and the key look, children of root.
  engine::Ref<engine::GameObject> modelCoin;
  engine::Ref<engine::GameObject> modelKey;
  /// Degrees per second about root's own up axis.
  float spinSpeed = 180;

  /// Which of the two looks shows.
  bool IsKey() const { return isKey_; }
  /// True from the start of a bonus flight until the next respawn.
  bool IsFlying() const { return isFlying_; }
  /// The local position recorded at the last respawn.
  const engine::Vec3& startPosition() const { return startPosition_; }

  /// Shows the key look (true) or the coin look (false).
  void SetAsKey(bool key);
  /// Flies to her hip (bonus levels): 0.2 to 1.5 s by the distance, easing in, following her as she moves;
  /// paid on arrival unless it was eaten on the way.
  void BonusFlyTowards(Cheerleader& cheer);

  /// Where a flying coin heads: her hip's body, or her own position while she has no hip.
  static engine::Vec3 FlightTarget(const Cheerleader& cheer);

  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::FieldList<Coin>& f) {
    f.Add("root", &Coin::root)
        .Add("modelCoin", &Coin::modelCoin)
        .Add("modelKey", &Coin::modelKey)
        .Add("spinSpeed", &Coin::spinSpeed);
  }

 protected:
  /// Root on, start position recorded, no longer flying.
  void OnRespawnBehavior() override;
  /// The pickup effect at the coin, root off, back to the start position.
  void OnEatenBehavior() override;

 private:
  bool isKey_ = false;
  bool isFlying_ = false;
  engine::Vec3 startPosition_{0};
};
