/*
 * Creates the Bullet objects of one physics world and frees them in reverse, because the later
 * ones hold raw pointers to the earlier.
 */
#include "engine/physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/JointSolver.h"

namespace engine {

// Members initialise in the header's declaration order, so that order must keep each object after
// those it takes.
BulletScene::BulletScene(CollisionFilter& filter)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<JointSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  // Only the address is kept, so the filter must outlive the world.
  world_->getPairCache()->setOverlapFilterCallback(&filter);
  // Static colliders and triggers are moved by us, and we refresh their boxes when we do.
  world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  configuration_.reset();
}

}  // namespace engine
