/*
 * Turns the points of Bullet's manifolds into collider pairs, and the difference between two steps
 * into component callbacks. Collect flattens the manifolds into found_, sorts it and cuts it into
 * pairs whose ranges index points_, after setting the last step's pairs aside. Deliver compares
 * the two sorted lists and passes pairs to DeliverPair, which serves both sides and leaves the
 * choice of components to ForEachReceiver. Call Deliver once after Collect: it leaves the lists
 * unchanged, so a second call would report the same changes again.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionTag.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Puts a's id in the high half and b's in the low half, so ids 7 and 9 give (7 << 32) | 9. The
// casts to uint32_t keep a negative id from spreading its sign bits over the other half. Callers
// pass the lower id first, so a pair has one key whichever way Bullet lists it.
uint64_t PairKey(const Collider& a, const Collider& b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a.GetInstanceID())) << 32) |
         static_cast<uint32_t>(b.GetInstanceID());
}

}  // namespace

bool ContactTracker::Live(const Collider* collider) { return collider && collider->isActiveAndEnabled(); }

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  found_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int count = manifold->getNumContacts();
    // Bullet keeps a manifold while two objects are merely near each other, so an empty one is not
    // a touch.
    if (count == 0) continue;
    const btCollisionObject& body0 = *manifold->getBody0();
    const btCollisionObject& body1 = *manifold->getBody1();
    for (int p = 0; p < count; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      // Looked up per point, not per manifold, since points of one compound body may belong to
      // different child colliders.
      Collider* c0 = CollisionTag::ColliderOf(body0, pt.m_index0);
      Collider* c1 = CollisionTag::ColliderOf(body1, pt.m_index1);
      if (!Live(c0) || !Live(c1) || c0 == c1) continue;
      Point point{bullet::ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5)),
                  bullet::ToVec3(pt.m_normalWorldOnB), pt.getDistance(), pt.getAppliedImpulse()};
      // Bullet's normal points from body1 towards body0; store it as seen from the lower id.
      const auto order = static_cast<uint32_t>(found_.size());
      if (c0->GetInstanceID() < c1->GetInstanceID()) {
        found_.push_back({PairKey(*c0, *c1), order, c0, c1, point});
      } else {
        point.normal = -point.normal;
        found_.push_back({PairKey(*c1, *c0), order, c1, c0, point});
      }
    }
  }
  // A stable order by pair, without stable_sort's scratch buffer (a heap allocation every step).
  std::sort(found_.begin(), found_.end(),
            [](const Found& a, const Found& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });

  // The swap must come before the clear: it saves the last step's pairs for the comparison and
  // hands their old storage to the new list.
  previous_.swap(current_);
  previousPoints_.swap(points_);
  current_.clear();
  points_.clear();
  // Equal keys are adjacent after the sort, so points from several manifolds merge into one pair.
  // Keys K, K, M give K the range [0, 2) and M the range [2, 3).
  for (size_t i = 0; i < found_.size();) {
    size_t j = i;
    Pair pair{found_[i].key,    found_[i].first,
              found_[i].second, found_[i].first->isTrigger || found_[i].second->isTrigger,
              points_.size(),   0};
    for (; j < found_.size() && found_[j].key == found_[i].key; ++j) points_.push_back(found_[j].point);
    pair.end = points_.size();
    current_.push_back(pair);
    i = j;
  }
}

void ContactTracker::Deliver() {
  // Work on copies: callbacks may start another physics query or change components, never our lists.
  deliverNow_.assign(current_.begin(), current_.end());
  deliverBefore_.assign(previous_.begin(), previous_.end());
  deliverPoints_.assign(points_.begin(), points_.end());
  const std::vector<Pair>& now = deliverNow_;
  const std::vector<Pair>& before = deliverBefore_;
  const std::vector<Point>& points = deliverPoints_;
  const std::vector<Point> none;
  // The binary search relies on both lists being sorted by key, as Collect leaves them.
  auto seen = [](const std::vector<Pair>& list, uint64_t key) {
    auto it = std::lower_bound(list.begin(), list.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != list.end() && it->key == key;
  };
  // Enters go out first, then stays, then exits. With pairs A and B before and B and C now, C
  // enters, B stays and A exits.
  for (const Pair& pair : now) {
    if (!seen(before, pair.key)) DeliverPair(Phase::Enter, pair, points);
  }
  for (const Pair& pair : now) {
    if (seen(before, pair.key)) DeliverPair(Phase::Stay, pair, points);
  }
  for (const Pair& pair : before) {
    // The old range would index points that are gone, so an exit gets an empty one.
    if (!seen(now, pair.key))
      DeliverPair(Phase::Exit, Pair{pair.key, pair.first, pair.second, pair.trigger, 0, 0}, none);
  }
}

template <class Fn>
void ContactTracker::ForEachReceiver(Collider& self, Fn&& fn) {
  // The collider's object, then its body's object: handles first, as a callback may destroy either.
  receivers_.clear();
  auto gather = [&](const GameObject& go) {
    for (const auto& c : go.components()) {
      if (c->IsAlive()) receivers_.emplace_back(c.get());
    }
  };
  GameObject& own = self.gameObject();
  gather(own);
  // A body on the collider's own object is skipped here, or its components would be called twice.
  if (Rigidbody* body = self.attached_.Get(); body && &body->gameObject() != &own) gather(body->gameObject());
  for (const Ref<Component>& ref : receivers_) {
    Component* c = ref.Get();
    // Checked just before the call, because an earlier receiver may have destroyed this component
    // or deactivated its object.
    if (c && c->gameObject().activeInHierarchy()) fn(*c);
  }
}

void ContactTracker::MakeCollision(Collider& self, Collider& other, const std::vector<Point>& points, const Pair& pair,
                                   bool selfIsFirst) {
  Collision& collision = collision_;  // reused: its contact list keeps its room from step to step
  collision.contacts.clear();
  collision.impulse = Vec3(0);
  collision.collider = &other;
  collision.rigidbody = other.attached_.Get();
  Rigidbody* mine = self.attached_.Get();
  // Velocities from before the step are used because the solver has already changed the current
  // ones. A side without a body counts as at rest: falling at (0, -5, 0) onto static ground gives
  // (0, 5, 0).
  const Vec3 otherVelocity = collision.rigidbody ? collision.rigidbody->preStepVelocity_ : Vec3(0);
  const Vec3 ownVelocity = mine ? mine->preStepVelocity_ : Vec3(0);
  collision.relativeVelocity = otherVelocity - ownVelocity;
  // Stored normals point towards the first collider, so the second side sees them reversed. An
  // impulse of 2 along (0, 1, 0) reads (0, 2, 0) for the first and (0, -2, 0) for the second.
  const float sign = selfIsFirst ? 1.0f : -1.0f;
  for (size_t i = pair.begin; i < pair.end; ++i) {
    const Point& p = points[i];
    collision.contacts.push_back({p.position, p.normal * sign, p.separation, &self, &other});
    collision.impulse += p.normal * sign * p.impulse;
  }
}

void ContactTracker::DeliverPair(Phase phase, const Pair& pair, const std::vector<Point>& points) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = (side == 0 ? pair.first : pair.second).Get();
    Collider* other = (side == 0 ? pair.second : pair.first).Get();
    // Handles are read again for the second side, since callbacks on the first may have destroyed
    // or disabled either collider; then the rest of the pair is dropped.
    if (!Live(self) || !Live(other)) return;
    if (pair.trigger) {
      Ref<Collider> otherRef(other);
      ForEachReceiver(*self, [&](Component& c) {
        if (Collider* o = otherRef.Get()) {
          if (phase == Phase::Enter)
            c.OnTriggerEnter(*o);
          else if (phase == Phase::Stay)
            c.OnTriggerStay(*o);
          else
            c.OnTriggerExit(*o);
        }
      });
    } else {
      MakeCollision(*self, *other, points, pair, side == 0);
      const Collision& collision = collision_;
      Ref<Collider> otherRef(other);
      ForEachReceiver(*self, [&](Component& c) {
        // The shared collision holds a plain pointer to the other collider, so the remaining
        // receivers are skipped once it is gone.
        if (!otherRef) return;
        if (phase == Phase::Enter)
          c.OnCollisionEnter(collision);
        else if (phase == Phase::Stay)
          c.OnCollisionStay(collision);
        else
          c.OnCollisionExit(collision);
      });
    }
  }
}

}  // namespace engine
