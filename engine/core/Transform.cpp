/*
 * Keeps local poses as the source of truth and derives world poses from them on demand. Setters
 * write local values and invalidate the whole subtree; getters call UpdateWorld, which recomputes
 * a dirty node from its parent and caches the result. World-space setters first convert into the
 * parent's frame and then go through the same local fields. Hierarchy changes keep three things in
 * step: the parent link, the parent's child list or the scene's root list, and the scene the
 * object belongs to.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace engine {

void Transform::Invalidate() {
  // No early stop at already-dirty nodes: whoever reads hasChanged clears it per node, so a descendant
  // may be clean of it while its parent is not.
  dirty_ = true;
  hasChanged = true;
  for (Transform* c : children_) c->Invalidate();
}

// Relies on one invariant: a clean node has only clean ancestors, because Invalidate marks all
// descendants. That is why a clean node can return without looking at its parent. The world
// rotation is multiplied separately from the matrix, so it can be read without scale mixed in.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::toMat4(localRotation_) * glm::scale(Mat4(1), localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Invalidate();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Invalidate();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Invalidate();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  Invalidate();
}

Vec3 Transform::localEulerAngles() const { return math::Euler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& d) { SetLocalRotation(math::FromEuler(d)); }

Vec3 Transform::position() const {
  UpdateWorld();
  return Vec3(world_[3]);
}

void Transform::SetPosition(const Vec3& p) {
  if (parent_) {
    SetLocalPosition(Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1)));
  } else {
    SetLocalPosition(p);
  }
}

Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
  if (parent_) {
    // UpdateWorld builds world = parent * local, so local = inverse(parent) * world.
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
  } else {
    SetLocalRotation(q);
  }
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (parent_) {
    // Both conversions read only the parent's cached pose, so writing the position first does not
    // disturb the rotation, and one Invalidate covers both.
    localPosition_ = Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    Invalidate();
  } else {
    SetLocalPositionAndRotation(p, q);
  }
}

Vec3 Transform::eulerAngles() const { return math::Euler(rotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(math::FromEuler(d)); }

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
void Transform::SetForward(const Vec3& dir) { SetRotation(math::LookRotation(dir, Vec3(0, 1, 0))); }

const Mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }
Vec3 Transform::InverseTransformVector(const Vec3& v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0)); }

void Transform::Translate(const Vec3& delta, Space space) {
  // In Self space the delta is rotated but not scaled: an object scaled by 2 still moves 1 world
  // unit for a delta of length 1.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  Quat r = math::FromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float angleDegrees) {
  Quat r = math::AngleAxis(angleDegrees, axis);
  // Rotates the offset from the pivot and adds it back: pivot (1,0,0), position (3,0,0) and 180
  // degrees about y turn the offset (2,0,0) into (-2,0,0), giving (-1,0,0).
  Vec3 p = point + r * (position() - point);
  SetPositionAndRotation(p, r * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  Vec3 dir = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(math::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::DetachFromParent() {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else if (Scene* s = owner_->scene()) {
    s->RemoveRoot(owner_);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf is also true for the transform itself, so self-parenting is refused here too. A
  // cycle would make root() and UpdateWorld run without end.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Transform.SetParent: '" + parent->gameObject().name() + "' is below '" + owner_->name() +
               "'; a transform cannot become its own descendant. Parent left unchanged.");
    return;
  }
  // The world pose has to be read while the old parent is still linked, since it is derived from
  // that chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  // A child that becomes a root is added to the root list of the scene it was already in.
  Scene* oldScene = owner_->scene();
  DetachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    owner_->SetSceneRecursive(parent->owner_->scene());
  } else if (oldScene) {
    oldScene->AddRoot(owner_);
  }
  if (worldPositionStays) {
    if (parent) {
      Vec3 ps = parent->lossyScale();
      // Divides out the new parent's scale per axis: world scale 3 under a parent scale of 2
      // becomes local 1.5. An axis where the parent's scale is 0 takes the world value instead of
      // dividing by zero.
      localScale_ =
          Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localScale_ = ws;
    }
    dirty_ = true;
    SetPositionAndRotation(wp, wr);
  }
  // Needed when the local pose is kept: the numbers are unchanged, but the parent, and so the
  // world pose, is not.
  Invalidate();
  owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  std::vector<Transform*> roots;
  if (parent_) {
    list = &parent_->children_;
  } else if (Scene* s = owner_->scene()) {
    // The scene lists game objects, so they are turned into transforms to let one search serve
    // both cases.
    for (GameObject* g : s->GetRootGameObjects()) roots.push_back(&g->transform());
    list = &roots;
  }
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal: of three siblings two remain, so index 5 becomes 2, the end of
    // the list.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
  } else if (Scene* s = owner_->scene()) {
    s->MoveRoot(owner_, index);
  }
}

// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Takes one name off the front per round: "Model/Root" gives "Model" and leaves "Root". Empty
    // parts are skipped, and an empty path returns this transform.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // The first child with the name wins; a later sibling of the same name is not tried if the
    // rest of the path fails.
    for (Transform* c : cur->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

}  // namespace engine
