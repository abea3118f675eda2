#pragma once
// Keeps Bullet and the transforms in step around each physics step. Before it: kinematic bodies and the
// colliders' own objects go to their transforms, and simulated bodies whose transform someone else set
// are teleported there (their velocity is kept). After it: simulated bodies write their transforms,
// parents before children, and the change flags physics caused itself are cleared.

#include <vector>

class btCollisionWorld;

namespace engine {

class Collider;
class Rigidbody;

class TransformSync {
 public:
  /// Puts a collider's own collision object at its transform and refreshes its bounds in `world`.
  static void Place(btCollisionWorld& world, Collider& collider);
  /// Before a step of `h` seconds: reads the transforms into Bullet, caps angular speeds, and records each
  /// body's velocity for the contact reports.
  static void BeforeStep(btCollisionWorld& world, const std::vector<Rigidbody*>& bodies,
                         const std::vector<Collider*>& colliders, float h);
  /// After a step: writes simulated bodies' poses into their transforms, in `parentsFirst` order.
  static void AfterStep(const std::vector<Rigidbody*>& parentsFirst);
};

}  // namespace engine
