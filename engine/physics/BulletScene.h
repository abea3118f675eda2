#pragma once
// The Bullet objects of one physics world: collision configuration, dispatcher, broadphase, solver and the
// dynamics world. Made fresh when a level starts: a reused broadphase keeps the history of its pairs, and
// a level replayed on it would not repeat bit for bit.

#include <memory>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace engine {

class CollisionFilter;
class JointSolver;

class BulletScene {
 public:
  /// A fresh, empty Bullet world that asks `filter` about new pairs.
  explicit BulletScene(CollisionFilter& filter);
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;
  /// Frees the Bullet objects; the caller has removed every body, collider and constraint first.
  ~BulletScene();

  /// The dynamics world that steps.
  btDiscreteDynamicsWorld& world() { return *world_; }
  /// The dispatcher holding this step's contact manifolds.
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }
  /// The joint-aware constraint solver.
  JointSolver& solver() { return *solver_; }

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<JointSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
