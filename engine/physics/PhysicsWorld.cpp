/*
 * Runs the Bullet simulation for an engine and keeps it matched to the registered Rigidbody,
 * Collider and ConfigurableJoint components. Changes are mostly recorded as dirty flags; Flush
 * turns them into Bullet objects, at the start of a step, before a query and at the end of
 * ResetSimulationState. Solid colliders under a body join its compound shape, while triggers and
 * colliders without a body get their own collision object. Step then syncs transforms, simulates,
 * writes poses back and delivers contacts. Constraints refer to Bullet bodies, so they are
 * destroyed before a body is unregistered.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyShapeBuilder.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionTag.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/JointSolver.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TransformSync.h"
#include "engine/render/RenderSystem.h"

// The registries below hold raw pointers on purpose: a component is in them exactly between its OnEnable
// and its OnDisable (which always runs before it is destroyed), so no entry can outlive its component.

namespace engine {

using bullet::ToBt;

namespace {

// Keeps the order of the remaining entries, which decides the order of insertion into Bullet; an
// absent item changes nothing.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < CollisionFilter::kLayerCount; }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), scene_(std::make_unique<BulletScene>(filter_)), contacts_(std::make_unique<ContactTracker>()) {
  scene_->world().setGravity(ToBt(gravity_));
  scene_->world().getSolverInfo().m_numIterations = iterations_;
  hook_ = engine_.AddHook(FrameStage::PhysicsStep, [this] { Step(); });
  blendHook_ = engine_.AddHook(
      FrameStage::Render, [this] { BlendDrawPoses(); }, DrawPoses::kBlendOrder);
}

// The hooks go first so that neither callback can run on a half-dismantled world. Joints are
// detached before bodies because a constraint holds references to its btRigidBody objects.
// Clearing registered_ makes a later RemoveBody, RemoveCollider or RemoveJoint return at once.
PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveHook(hook_);
  engine_.RemoveHook(blendHook_);
  if (RenderSystem* render = engine_.FindService<RenderSystem>()) render->drawOffsets.Clear();
  // Objects die before services, so these are normally empty; detach whatever is left.
  for (ConfigurableJoint* j : joints_) {
    DestroyConstraint(*j);
    j->registered_ = false;
  }
  for (Collider* c : colliders_) {
    if (c->inWorld_) ExtractStandalone(*c);
    c->registered_ = false;
  }
  for (Rigidbody* b : bodies_) {
    if (b->inWorld_) ExtractBody(*b);
    b->registered_ = false;
  }
  scene_.reset();
}

// ---- settings --------------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  scene_->world().setGravity(ToBt(g));
}

// Updates the matrix at once but only marks the world: existing pairs follow at the next Flush,
// through RefreshLayers. Setting a value that already holds returns early, which spares taking
// every object out and back in. A call with layers 3 and 32 logs an error and changes nothing.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("PhysicsWorld.IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
               std::to_string(b) + "; matrix unchanged");
    return;
  }
  if (filter_.Ignores(a, b) == ignore) return;
  filter_.SetIgnore(a, b, ignore);
  layersDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return ValidLayer(a) && ValidLayer(b) && filter_.Ignores(a, b);
}

int PhysicsWorld::solverIterations() const { return iterations_; }

// The count is also kept in iterations_, because ResetSimulationState builds a new scene and has
// to apply it again.
void PhysicsWorld::SetSolverIterations(int iterations) {
  if (iterations < 1) {
    Log::Warning("PhysicsWorld.SetSolverIterations: " + std::to_string(iterations) + " is below 1; using 1");
    iterations = 1;
  }
  iterations_ = iterations;
  scene_->world().getSolverInfo().m_numIterations = iterations;
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// Maps a layer outside 0..31 to 0 so that it stays within the collision matrix; layer 40 collides
// as layer 0.
int PhysicsWorld::LayerOf(const Collider& collider) {
  int layer = collider.gameObject().layer;
  return ValidLayer(layer) ? layer : 0;
}

int PhysicsWorld::LayerOf(const Rigidbody& body) {
  int layer = body.gameObject().layer;
  return ValidLayer(layer) ? layer : 0;
}

// ---- registration ----------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
  // A second call does nothing, so a body is not listed twice. Nothing enters Bullet here:
  // shapeDirty_ makes the next Flush build the compound and insert the body.
  if (body.registered_) return;
  body.registered_ = true;
  body.shapeDirty_ = true;
  bodies_.push_back(&body);
  attachmentsDirty_ = true;  // colliders below it now belong to it
  orderDirty_ = true;
}

// Constraints go before the body, since they refer to its btRigidBody. The body also leaves
// writeOrder_ right away, because BlendDrawPoses may walk that list before the next step rebuilds
// it, and joints drop their pointer to it so that Flush looks for a body again.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (!body.registered_) return;
  DestroyConstraintsOf(body);
  if (body.inWorld_) ExtractBody(body);
  body.registered_ = false;
  Erase(bodies_, &body);
  Erase(writeOrder_, &body);
  for (ConfigurableJoint* j : joints_) {
    if (j->body_ == &body) j->body_ = nullptr;
  }
  attachmentsDirty_ = true;  // its colliders fall to an ancestor's body or become static
  orderDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.registered_) return;
  collider.registered_ = true;
  colliders_.push_back(&collider);
  attachmentsDirty_ = true;
}

// Takes a standalone object out of the world before freeing it, and marks an attached body so that
// the next Flush rebuilds it without this shape.
void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (!collider.registered_) return;
  collider.registered_ = false;
  Erase(colliders_, &collider);
  if (collider.object_) {
    if (collider.inWorld_) ExtractStandalone(collider);
    collider.object_.reset();
  }
  if (Rigidbody* body = collider.attached_.Get()) body->shapeDirty_ = true;
  // The body's compound may still point at the shape until the body is rebuilt.
  if (collider.shape_) retiredShapes_.push_back(std::move(collider.shape_));
  collider.attached_.Reset();
}

void PhysicsWorld::AddJoint(ConfigurableJoint& joint) {
  if (joint.registered_) return;
  joint.registered_ = true;
  joints_.push_back(&joint);
  // The body may be missing or not yet registered at this point; in that case Flush looks it up
  // again.
  joint.body_ = joint.GetComponent<Rigidbody>();
  if (joint.body_) joint.SetUp();
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& joint) {
  if (!joint.registered_) return;
  DestroyConstraint(joint);
  joint.registered_ = false;
  joint.setUp_ = false;
  Erase(joints_, &joint);
}

void PhysicsWorld::OnBodyModeChanged(Rigidbody& body) {
  if (!body.inWorld_) return;  // applied when it enters the world
  // Bullet fixes a body's kind at add time: take it out and put it back with the new mass and flags.
  ExtractBody(body);
  InsertBody(body);
  // Standalone triggers of this body carry its dynamic or kinematic state in their collision tag,
  // so they have to be written again too.
  for (Collider* c : colliders_) {
    if (c->object_ && c->attached_.Get() == &body && c->inWorld_) {
      ExtractStandalone(*c);
      InsertStandalone(*c);
    }
  }
}

// ---- Bullet membership -----------------------------------------------------------------------------------

void PhysicsWorld::InsertBody(Rigidbody& body) {
  btRigidBody& b = *body.body_;
  body.ApplyMassProps();  // also sets the kinematic and static flags
  // Read after ApplyMassProps, which writes the same flags. The no-response bit is cleared first,
  // so a body that has gained its first solid collider pushes back again; with no solids it is
  // set.
  int flags = b.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body.solids_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.setCollisionFlags(flags);
  body.ApplyContinuous();
  int bodyFlags = b.getFlags();
  // Has to be settled before addRigidBody, which gives the world's gravity to a dynamic body
  // unless this flag is set. Zeroing below removes a gravity vector left from when useGravity_ was
  // on.
  b.setFlags(body.useGravity_ ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY) : (bodyFlags | BT_DISABLE_WORLD_GRAVITY));
  if (!body.useGravity_) b.setGravity(btVector3(0, 0, 0));
  int layer = body.gameObject().layer;
  if (!ValidLayer(layer)) {
    Log::Warning("Rigidbody on '" + body.gameObject().name() + "': layer " + std::to_string(layer) +
                 " is outside 0..31; using layer 0");
  }
  // Stores the raw layer, not the one mapped to 0. RefreshLayers compares it with the object's
  // layer, so a body on layer 40 is not taken out, put back and warned about at each Flush.
  body.builtLayer_ = layer;
  CollisionTag::Write(b, body, LayerOf(body), body.kinematic_ ? 0 : CollisionTag::kDynamic);
  // No velocity from the pose it had before leaving (a kinematic body derives its velocity from it).
  b.setInterpolationWorldTransform(b.getWorldTransform());
  // The filter values are explicit because the short form of addRigidBody puts static and
  // kinematic bodies in a group that skips other static ones. Layers are not encoded here; they
  // travel in the CollisionTag.
  scene_->world().addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Comes after the add, because Bullet puts a static body to sleep while adding it. In this state
  // Bullet's idle timer does not put the body to sleep.
  b.forceActivationState(DISABLE_DEACTIVATION);
  body.inWorld_ = true;
}

void PhysicsWorld::ExtractBody(Rigidbody& body) {
  scene_->world().removeRigidBody(body.body_.get());
  body.inWorld_ = false;
}

void PhysicsWorld::PlaceStandalone(Collider& collider) { TransformSync::Place(scene_->world(), collider); }

// Needs object_ and shape_ to exist and the object to be out of the world. A solid collider
// without a body gets kind 0; a trigger under a dynamic body gets kTrigger, kHasBody and kDynamic
// together.
void PhysicsWorld::InsertStandalone(Collider& collider) {
  btCollisionObject& o = *collider.object_;
  Rigidbody* body = collider.attached_.Get();
  int kind = collider.builtTrigger_ ? CollisionTag::kTrigger : 0;
  if (body) kind |= CollisionTag::kHasBody | (body->kinematic_ ? 0 : CollisionTag::kDynamic);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setCollisionShape(collider.shape_.get());
  int layer = collider.gameObject().layer;
  if (!ValidLayer(layer)) {
    Log::Warning("Collider on '" + collider.gameObject().name() + "': layer " + std::to_string(layer) +
                 " is outside 0..31; using layer 0");
  }
  collider.builtLayer_ = layer;
  CollisionTag::Write(o, collider, LayerOf(collider), kind);
  // The pose must be set before the add, as Bullet computes the object's broadphase bounds from it
  // there.
  PlaceStandalone(collider);
  scene_->world().addCollisionObject(&o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  // Static colliders sleep (moved only by us). A trigger wakes for the next step at least: a pair with two
  // sleepers is never tested, and a trigger must notice a kinematic body that rests (and sleeps) inside it.
  o.forceActivationState(collider.builtTrigger_ || body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  collider.untested_ = collider.builtTrigger_;
  collider.inWorld_ = true;
}

void PhysicsWorld::ExtractStandalone(Collider& collider) {
  scene_->world().removeCollisionObject(collider.object_.get());
  collider.inWorld_ = false;
}

// ---- joints ----------------------------------------------------------------------------------------------

void PhysicsWorld::CreateConstraint(ConfigurableJoint& joint) {
  // The joint's body_ must be set and in the world, which Flush checks before calling. Without a
  // connected body the constraint is built from body_ alone and ties it to the world.
  Rigidbody* other = joint.connectedBody.Get();
  btRigidBody& a = *joint.body_->body_;
  if (other) {
    joint.constraint_ = std::make_unique<JointConstraint>(a, *other->body_);
  } else {
    joint.constraint_ = std::make_unique<JointConstraint>(a);
  }
  joint.builtCollision_ = joint.enableCollision;
  joint.PushSettings(static_cast<float>(engine_.time().fixedDeltaTime), scene_->world().getSolverInfo().m_erp);
  // Bullet takes this flag only when the constraint is added: true stops the two linked bodies
  // from colliding. Flush therefore rebuilds the constraint when enableCollision differs from
  // builtCollision_.
  scene_->world().addConstraint(joint.constraint_.get(), other && !joint.enableCollision);
}

void PhysicsWorld::DestroyConstraint(ConfigurableJoint& joint) {
  if (!joint.constraint_) return;
  scene_->world().removeConstraint(joint.constraint_.get());
  joint.constraint_.reset();
}

void PhysicsWorld::DestroyConstraintsOf(const Rigidbody& body) {
  for (ConfigurableJoint* j : joints_) {
    if (!j->constraint_) continue;
    if (&j->constraint_->getRigidBodyA() == body.body_.get() || &j->constraint_->getRigidBodyB() == body.body_.get()) {
      DestroyConstraint(*j);
    }
  }
}

void PhysicsWorld::UpdateJoints(float h) {
  const float erp = scene_->world().getSolverInfo().m_erp;
  for (ConfigurableJoint* j : joints_) {
    if (!j->constraint_) continue;
    // Between two bodies that cannot move (a stacked, kinematic doll) the joint plans no rows at all.
    if (j->constraint_->getRigidBodyA().getInvMass() == 0 && j->constraint_->getRigidBodyB().getInvMass() == 0)
      continue;
    j->PushSettings(h, erp);
  }
}

// ---- applying component changes --------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
  // Starts at the collider's own object and climbs, so the nearest registered body wins. A
  // disabled body is not registered and is passed over in favour of one higher up.
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>()) {
      if (body->registered_) return body;
    }
  }
  return nullptr;
}

// Compares what each collider was built from with what it says now, so its fields can be edited
// between flushes without a call to the world. The comparison is exact, with no tolerance.
void PhysicsWorld::CheckColliderChanges() {
  for (Collider* c : colliders_) {
    // Scale changes mark the transform changed; unmoved colliders skip the walk up the hierarchy.
    const Vec3 scale = !c->shape_ || c->transform().hasChanged ? glm::abs(c->transform().lossyScale()) : c->builtScale_;
    const Collider::ShapeKey key = c->shapeKey();
    const bool shapeChanged = !c->shape_ || key != c->builtKey_ || scale != c->builtScale_;
    const bool triggerChanged = c->isTrigger != c->builtTrigger_;
    if (!shapeChanged && !triggerChanged && c->center == c->builtCenter_) continue;
    if (shapeChanged) {
      if (c->shape_) retiredShapes_.push_back(std::move(c->shape_));
      c->shape_ = c->CreateShape(scale);
      c->builtKey_ = key;
      c->builtScale_ = scale;
    }
    // A moved centre needs no new shape: a standalone object is placed again, and an attached body
    // gets its compound rebuilt.
    c->builtCenter_ = c->center;
    if (triggerChanged) {
      c->builtTrigger_ = c->isTrigger;
      attachmentsDirty_ = true;  // a trigger stands alone, a solid collider on a body joins its shape
    }
    if (c->object_ && c->inWorld_) {
      ExtractStandalone(*c);
      InsertStandalone(*c);
    }
    if (Rigidbody* body = c->attached_.Get()) body->shapeDirty_ = true;
  }
}

// Decides for each collider between joining a body's compound and having its own object. A trigger
// under a body is both attached and standalone, so the body and the presence of object_ are
// compared separately with the wanted state; when both match, the collider is left alone.
void PhysicsWorld::ResolveAttachments() {
  attachmentsDirty_ = false;
  for (Collider* c : colliders_) {
    Rigidbody* body = FindBodyFor(*c);
    const bool standalone = !body || c->builtTrigger_;
    Rigidbody* old = c->attached_.Get();
    const bool wasStandalone = c->object_ != nullptr;
    if (body == old && standalone == wasStandalone) continue;
    if (old && !wasStandalone) old->shapeDirty_ = true;
    if (wasStandalone) {
      if (c->inWorld_) ExtractStandalone(*c);
      c->object_.reset();
    }
    c->attached_ = body;
    if (standalone) {
      c->object_ = std::make_unique<btCollisionObject>();
      InsertStandalone(*c);
    } else {
      body->shapeDirty_ = true;
    }
  }
}

// The body leaves the world before its shape changes and returns afterwards, so Bullet computes
// its bounds and contact pairs anew.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
  body.shapeDirty_ = false;
  if (body.inWorld_) ExtractBody(body);
  BodyShapeBuilder::Build(body, colliders_);
  if (body.registered_) InsertBody(body);
}

void PhysicsWorld::RefreshLayers() {
  if (layersDirty_) {
    // New matrix: pairs are decided when objects first overlap, so every object enters again.
    layersDirty_ = false;
    for (Rigidbody* b : bodies_) {
      if (!b->inWorld_) continue;
      ExtractBody(*b);
      InsertBody(*b);
    }
    for (Collider* c : colliders_) {
      if (!c->inWorld_) continue;
      ExtractStandalone(*c);
      InsertStandalone(*c);
    }
    return;
  }
  for (Rigidbody* b : bodies_) {
    if (b->inWorld_ && b->gameObject().layer != b->builtLayer_) {
      ExtractBody(*b);
      InsertBody(*b);
    }
  }
  for (Collider* c : colliders_) {
    if (c->inWorld_ && c->gameObject().layer != c->builtLayer_) {
      ExtractStandalone(*c);
      InsertStandalone(*c);
    }
  }
}

// The order matters: shapes first, then which body owns them, then the compounds, and last the
// joints, which need bodies that are already in the world. Replaced shapes are freed only after
// the rebuilds, because a compound may point at them until then.
void PhysicsWorld::Flush() {
  CheckColliderChanges();
  if (attachmentsDirty_) ResolveAttachments();
  for (Rigidbody* b : bodies_) {
    // A shape on a child object moved relative to its body (an animated child): rebuild the compound.
    if (!b->shapeDirty_ && BodyShapeBuilder::ChildShapesMoved(*b)) b->shapeDirty_ = true;
  }
  for (Rigidbody* b : bodies_) {
    if (b->shapeDirty_) RebuildBody(*b);
  }
  retiredShapes_.clear();
  RefreshLayers();

  for (ConfigurableJoint* j : joints_) {
    Rigidbody* body = j->body_;
    if (!body || !body->registered_) {
      body = j->GetComponent<Rigidbody>();
      if (body && !body->registered_) body = nullptr;
    }
    Rigidbody* other = j->connectedBody.Get();
    const bool ready = body && body->inWorld_ && (!other || (other->registered_ && other->inWorld_)) && other != body;
    if (!ready) {
      // Flush runs for each step and query, so the flag keeps the same error from filling the log.
      if (!body && !j->warnedNoBody_) {
        Log::Error("ConfigurableJoint on '" + j->gameObject().name() +
                   "' needs an enabled Rigidbody on the same object; the joint does nothing");
        j->warnedNoBody_ = true;
      }
      DestroyConstraint(*j);
      continue;
    }
    const bool setUp = !j->setUp_ || j->body_ != body || j->NeedsSetUp();
    // A joint to the world has Bullet's shared fixed body as its B side, so one address comparison
    // covers both cases.
    const btRigidBody& wantB = other ? *other->body_ : btTypedConstraint::getFixedBody();
    // A different connected body or enableCollision value replaces the constraint; SetUp runs
    // again only for a new joint, a new own body or when NeedsSetUp reports true.
    const bool rebuild = setUp || !j->constraint_ || &j->constraint_->getRigidBodyB() != &wantB ||
                         j->builtCollision_ != j->enableCollision;
    if (!rebuild) continue;
    DestroyConstraint(*j);
    j->body_ = body;
    if (setUp) j->SetUp();
    CreateConstraint(*j);
  }
}

// ---- the step --------------------------------------------------------------------------------------------

void PhysicsWorld::UpdateWriteOrder() {
  // Sorts bodies so that parents come before children, since moving a parent's transform also
  // moves what is below it. Depths are measured again in each step because reparenting sets no
  // flag here; the sort runs only when a depth changed or a body came or went. Equal depths keep
  // their order in bodies_.
  bool depthChanged = orderDirty_;
  for (Rigidbody* b : bodies_) {
    const int d = Depth(b->transform());
    if (d != b->depth_) depthChanged = true;
    b->depth_ = d;
  }
  if (depthChanged) {
    writeOrder_ = bodies_;
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    orderDirty_ = false;
  }
}

void PhysicsWorld::Step() {
  if (inStep_) {
    Log::Warning("PhysicsWorld.Step called from inside a physics step (a contact callback?); ignored");
    return;
  }
  const float h = static_cast<float>(engine_.time().fixedDeltaTime);
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(h > 0)) return;
  inStep_ = true;
  struct StepGuard {
    bool& flag;
    ~StepGuard() { flag = false; }  // a callback that throws must not leave the world "inside a step"
  } guard{inStep_};
  ++stepIndex_;
  Flush();
  UpdateWriteOrder();
  // The draw history is only kept for steps whose frame is drawn: a headless run draws none.
  const RenderSystem* render = engine_.FindService<RenderSystem>();
  const bool drawn = render && render->collectsThisFrame();
  if (drawn) {
    DrawPoses::BeforeStep(bodies_, h);
  } else if (posesKept_) {
    // Runs only on the first undrawn step after a drawn one, and drops the poses kept from it so
    // they cannot be used once they are out of date.
    DrawPoses::Forget(bodies_);
  }
  posesKept_ = drawn;
  TransformSync::BeforeStep(scene_->world(), bodies_, colliders_, h);
  UpdateJoints(h);
  for (Rigidbody* b : bodies_) b->UpdateDamping(h);
  scene_->solver().stepIndex = stepIndex_;
  // With the substep length equal to h and at most one substep, Bullet runs exactly one step of h
  // and carries no remainder into the next call.
  scene_->world().stepSimulation(h, 1, h);
  TransformSync::AfterStep(writeOrder_);
  if (drawn) DrawPoses::AfterStep(writeOrder_);
  // Contacts are gathered in full before they are delivered, and inStep_ is still set during
  // delivery, so a callback that calls Step is turned away.
  contacts_->Collect(scene_->dispatcher());
  contacts_->Deliver();
}

void PhysicsWorld::BlendDrawPoses() {
  RenderSystem* render = engine_.FindService<RenderSystem>();
  const TimeState& t = engine_.time();
  if (!render || !render->collectsThisFrame() || !(t.fixedDeltaTime > 0)) return;
  // The fraction tells how far the frame lies past the last step: time 1.03, fixedTime 1.02 and a
  // step of 0.02 give 0.5.
  drawPoses_.Blend(writeOrder_, static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), render->drawOffsets);
}

// Replaces the Bullet scene, dropping its cached pairs and contacts, while the components and
// world settings stay. Everything has to leave the old scene before it is destroyed, constraints
// first.
void PhysicsWorld::ResetSimulationState() {
  for (ConfigurableJoint* j : joints_) DestroyConstraint(*j);
  for (Collider* c : colliders_) {
    if (c->inWorld_) ExtractStandalone(*c);
  }
  for (Rigidbody* b : bodies_) {
    if (b->inWorld_) ExtractBody(*b);
  }
  scene_ = std::make_unique<BulletScene>(filter_);
  layersDirty_ = false;  // everything enters the new world once, under the current matrix
  scene_->world().setGravity(ToBt(gravity_));
  scene_->world().getSolverInfo().m_numIterations = iterations_;
  // Enter again in creation order, so the new broadphase sees the same sequence a fresh level would.
  auto byCreation = [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); };
  std::stable_sort(bodies_.begin(), bodies_.end(), byCreation);
  std::stable_sort(colliders_.begin(), colliders_.end(), byCreation);
  std::stable_sort(joints_.begin(), joints_.end(), byCreation);
  orderDirty_ = true;
  // Standalone objects enter here, before the bodies. Those follow in Flush, where shapeDirty_
  // makes it rebuild and insert each one in the sorted order.
  for (Collider* c : colliders_) {
    if (c->object_) InsertStandalone(*c);
  }
  for (Rigidbody* b : bodies_) b->shapeDirty_ = true;
  Flush();
  for (ConfigurableJoint* j : joints_) {
    if (j->constraint_) j->constraint_->ResetWarmStart();
  }
}

// ---- queries ---------------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  // Pending component changes are applied first, so the ray meets colliders as they are set now,
  // not as they were at the last step. On a miss the caller's hit stays untouched.
  Flush();
  auto hits =
      PhysicsQuery::Ray(scene_->world(), origin, direction, maxDistance, {layerMask, HitsTriggers(triggers)}, true);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  Flush();
  return PhysicsQuery::Ray(scene_->world(), origin, direction, maxDistance, {layerMask, HitsTriggers(triggers)}, false);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  Flush();
  // Gives a zero or negative radius a tiny probe instead: radius 0 becomes 0.0001 m.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return PhysicsQuery::Overlap(scene_->world(), sphere, center, Quat(1, 0, 0, 0), {layerMask, HitsTriggers(triggers)});
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) {
  Flush();
  const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
  btBoxShape box(ToBt(half));
  // Scales the margin down for thin boxes: half extents of (1, 0.1, 1) give 0.02, while large
  // boxes are capped at 0.04. A margin close to the box's own thickness would distort the contact
  // test.
  box.setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  return PhysicsQuery::Overlap(scene_->world(), box, center, rotation, {layerMask, HitsTriggers(triggers)});
}

}  // namespace engine
