#pragma once
// Turns Bullet's contact manifolds into our contact callbacks. After each step it lists the collider pairs
// whose manifolds hold any point (a pair is touching while Bullet keeps a point for it, which does not
// flicker the way counting only penetrating points does), diffs that list against the previous step's and
// delivers Enter, Stay and Exit, pair by pair in a stable order (by the colliders' instance ids).
//
// Delivery happens after the step, from copies: a callback may destroy or disable any object; every
// later delivery re-checks its colliders and receivers through checked handles. Receivers are the live
// components of the collider's object and of its body's object, enabled or not (so a callback can switch
// a behaviour on); pairs with a disabled or inactive collider are not reported, not even as an exit.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace engine {

class Collider;
class Component;

class ContactTracker {
 public:
  /// Reads the manifolds of the step that just ended.
  void Collect(btCollisionDispatcher& dispatcher);
  /// Delivers the callbacks for what Collect found, against the previous step.
  void Deliver();

 private:
  enum class Phase { Enter, Stay, Exit };
  // One touching point, seen from the pair's first collider.
  struct Point {
    Vec3 position;
    Vec3 normal;  // from the second collider towards the first
    float separation;
    float impulse;
  };
  struct Pair {
    uint64_t key;
    Ref<Collider> first, second;  // first has the lower instance id
    bool trigger;
    size_t begin, end;  // range in points_
  };
  struct Found {
    uint64_t key;
    uint32_t order;  // position in Bullet's list: ties keep it
    Collider* first;
    Collider* second;
    Point point;
  };

  void DeliverPair(Phase phase, const Pair& pair, const std::vector<Point>& points);
  void MakeCollision(Collider& self, Collider& other, const std::vector<Point>& points, const Pair& pair,
                     bool selfIsFirst);
  template <class Fn>
  void ForEachReceiver(Collider& self, Fn&& fn);
  static bool Live(const Collider* collider);

  std::vector<Found> found_;
  std::vector<Pair> current_, previous_;
  std::vector<Point> points_, previousPoints_;
  // Delivery works on copies kept across steps, so a steady step allocates nothing. Delivery never nests
  // (a physics step cannot start inside a contact callback), so one set of buffers is enough.
  std::vector<Pair> deliverNow_, deliverBefore_;
  std::vector<Point> deliverPoints_;
  std::vector<Ref<Component>> receivers_;
  Collision collision_;
};

}  // namespace engine
