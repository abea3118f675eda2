/*
 * Combines the solid colliders attached to a rigidbody into one Bullet shape with its centre of
 * mass and inertia, and later tells whether child shapes have shifted against that result. Build
 * stores the poses it measured, and ChildShapesMoved measures them again with the same formula and
 * compares. Poses are taken from the transform's origin first, because the centre of mass that the
 * shape is built around follows from them.
 */
#include "engine/physics/BodyShapeBuilder.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;
using bullet::ToVec3;

namespace {

// Pose of a collider's shape relative to the body's transform (body axes, world units).
std::pair<Vec3, Quat> RelativePose(const Collider& c, const Vec3& origin, const Quat& inverse) {
  // The conjugate stands in for the inverse, which holds for unit rotations only. Normalising
  // keeps rounding out of the tests that compare |w| and the dot product with 1.
  const Transform& t = c.transform();
  return {inverse * (t.TransformPoint(c.center) - origin), glm::normalize(inverse * t.rotation())};
}

}  // namespace

void BodyShapeBuilder::Build(Rigidbody& body, const std::vector<Collider*>& colliders) {
  const Transform& bt = body.transform();
  const Vec3 origin = bt.position();
  const Quat inverse = glm::conjugate(bt.rotation());
  body.solids_.clear();
  body.solidPoses_.clear();
  body.hasChildColliders_ = false;
  float volume = 0;
  Vec3 weighted(0);
  for (Collider* c : colliders) {
    // Colliders with a collision object of their own (static ones, triggers) add neither shape nor
    // mass.
    if (c->attached_.Get() != &body || c->object_ || !c->shape_) continue;
    const auto pose = RelativePose(*c, origin, inverse);
    body.solids_.emplace_back(c);
    body.solidPoses_.push_back(pose);
    if (&c->gameObject() != &body.gameObject()) body.hasChildColliders_ = true;
    const float v = c->Volume(c->builtScale_);
    volume += v;
    weighted += pose.first * v;
  }
  body.builtScale_ = bt.lossyScale();
  if (body.autoCom_) {
    // Volumes 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3; without solids the guard avoids 0 / 0.
    body.comOffset_ = volume > 0 ? weighted / volume : Vec3(0);
  } else {
    body.comOffset_ = body.userCom_ * body.builtScale_;
  }

  btCollisionShape* shape = body.empty_.get();
  body.compound_.reset();
  if (body.solids_.size() == 1 && glm::length(body.solidPoses_[0].first - body.comOffset_) < 1e-6f &&
      glm::abs(body.solidPoses_[0].second.w) > 1.0f - 1e-7f) {
    shape = body.solids_[0]->shape_.get();  // one shape on the centre of mass: no compound needed
  } else if (!body.solids_.empty()) {
    // Bullet's child tree only pays off for many shapes.
    body.compound_ = std::make_unique<btCompoundShape>(body.solids_.size() > 8, static_cast<int>(body.solids_.size()));
    for (size_t i = 0; i < body.solids_.size(); ++i) {
      const auto& [pos, rot] = body.solidPoses_[i];
      // Bullet puts a body's origin at its centre of mass, so children shift by the opposite
      // offset.
      body.compound_->addChildShape(ToBt(pos - body.comOffset_, rot), body.solids_[i]->shape_.get());
    }
    shape = body.compound_.get();
  }
  body.body_->setCollisionShape(shape);
  if (body.solids_.empty()) {
    body.localInertia_ = Vec3(0.1f);  // a solid half-metre ball of unit mass
  } else {
    btVector3 inertia;
    // Taken for mass 1, so it scales linearly with the real mass.
    shape->calculateLocalInertia(1, inertia);
    body.localInertia_ = ToVec3(inertia);
  }

  Vec3 p;
  Quat q;
  body.BodyPoseFromTransform(p, q);
  const btTransform pose = ToBt(p, q);
  body.body_->setCenterOfMassTransform(pose);
  body.body_->setInterpolationWorldTransform(pose);
}

bool BodyShapeBuilder::ChildShapesMoved(const Rigidbody& body) {
  if (!body.hasChildColliders_) return false;
  const Vec3 origin = body.transform().position();
  const Quat inverse = glm::conjugate(body.transform().rotation());
  for (size_t i = 0; i < body.solids_.size(); ++i) {
    const Collider* c = body.solids_[i].Get();
    if (!c) return true;
    const auto [pos, rot] = RelativePose(*c, origin, inverse);
    // The absolute value treats q and -q as one rotation; the limit lets about 0.05° pass as
    // rounding.
    if (glm::length(pos - body.solidPoses_[i].first) > 1e-5f ||
        glm::abs(glm::dot(rot, body.solidPoses_[i].second)) < 1.0f - 1e-7f) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
