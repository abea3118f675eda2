#pragma once
// Decides which Bullet objects may form a contact pair: the layer matrix, never two parts of one body,
// a trigger only with something that has a body, and otherwise only when one side is simulated (a
// kinematic or static pair never needs a contact). Consulted when a pair first overlaps, so the world
// re-adds objects whose layer or kind changes.

#include <array>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class CollisionFilter final : public btOverlapFilterCallback {
 public:
  /// Number of layers.
  static constexpr int kLayerCount = 32;

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  /// Makes layers a and b ignore (or meet) each other.
  void SetIgnore(int a, int b, bool ignore);
  /// True when layers a and b ignore each other.
  bool Ignores(int a, int b) const { return (ignore_[static_cast<size_t>(a)] >> b) & 1u; }

 private:
  std::array<uint32_t, kLayerCount> ignore_{};
};

}  // namespace engine
