#pragma once
// The physics of one engine: gravity, the layer collision matrix, the fixed step and the queries. It hooks
// FrameStage::PhysicsStep; each fixed step it
//   1. applies component changes (new shapes, layers, joints),
//   2. moves kinematic bodies to their transforms and teleports simulated bodies whose transform was set
//      by someone else since the last step,
//   3. steps Bullet once by the fixed delta,
//   4. writes simulated bodies' transforms (parents first),
//   5. delivers the contact callbacks of the step (after the step, never from inside Bullet).
// Single-threaded and deterministic: the same inputs and steps give the same result bit for bit, provided
// ResetSimulationState is called when a level starts.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Types.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/DrawPoses.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace engine {

class BulletScene;
class Collider;
class ConfigurableJoint;
class ContactTracker;
class Rigidbody;

class PhysicsWorld final : public EngineService {
 public:
  /// Default gravity, m/s².
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  /// An empty world hooked into `engine`'s physics step (made by engine.Service<PhysicsWorld>()).
  explicit PhysicsWorld(Engine& engine);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  /// World gravity, m/s².
  Vec3 gravity() const { return gravity_; }
  /// Sets the gravity (levels change it); applies to every body from the next step.
  void SetGravity(const Vec3& metresPerSecondSquared);

  /// Makes layers a and b (0..31) ignore each other, or meet again.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when layers a and b ignore each other.
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// Solver iterations per step (>= 1, default 10).
  int solverIterations() const;
  void SetSolverIterations(int iterations);
  /// Whether queries see triggers when they pass QueryTriggerInteraction::UseGlobal.
  bool queriesHitTriggers = true;

  /// Runs one fixed step of Time::fixedDeltaTime now (the PhysicsStep hook calls this).
  void Step();
  /// What the renderer is shown of the bodies between steps (blended at FrameStage::Render).
  const DrawPoses& drawPoses() const { return drawPoses_; }
  /// Number of steps run so far.
  int64_t stepCount() const { return stepIndex_; }
  /// Rebuilds Bullet's state (broadphase, pairs, solver) from the live components, so a level replayed from
  /// this point with the same input gives the same result. Call when a level starts.
  void ResetSimulationState();

  /// Closest collider along a ray (direction need not be unit length); false when nothing is hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = kAllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider along a ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside a sphere (world centre, radius in metres).
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside a box (world centre, half extents, rotation).
  std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                    const Quat& rotation = Quat(1, 0, 0, 0), uint32_t layerMask = kAllLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class ConfigurableJoint;
  friend class ContactTracker;

  // Registration, driven by the components' OnEnable/OnDisable.
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(ConfigurableJoint& joint);
  void RemoveJoint(ConfigurableJoint& joint);
  // Kinematic, gravity or continuous collision of a body changed: re-enter the world now.
  void OnBodyModeChanged(Rigidbody& body);

  // Applies pending component changes. Safe at any time outside Bullet's own calls.
  void Flush();
  void CheckColliderChanges();
  void ResolveAttachments();
  void RebuildBody(Rigidbody& body);
  void RefreshLayers();
  void UpdateJoints(float h);
  void UpdateWriteOrder();
  // Shows the renderer the bodies at the frame's point between the last two steps.
  void BlendDrawPoses();

  // Bullet membership.
  void InsertBody(Rigidbody& body);
  void ExtractBody(Rigidbody& body);
  void InsertStandalone(Collider& collider);
  void ExtractStandalone(Collider& collider);
  void CreateConstraint(ConfigurableJoint& joint);
  void DestroyConstraint(ConfigurableJoint& joint);
  void DestroyConstraintsOf(const Rigidbody& body);
  void PlaceStandalone(Collider& collider);
  int LayerOf(const Collider& collider);
  int LayerOf(const Rigidbody& body);
  Rigidbody* FindBodyFor(const Collider& collider) const;
  bool HitsTriggers(QueryTriggerInteraction triggers) const;

  Engine& engine_;
  int hook_ = 0;
  int blendHook_ = 0;
  DrawPoses drawPoses_;
  Vec3 gravity_ = kDefaultGravity;
  int iterations_ = 10;
  int64_t stepIndex_ = 0;
  CollisionFilter filter_;
  std::unique_ptr<BulletScene> scene_;
  std::unique_ptr<ContactTracker> contacts_;
  // Registered components in registration order (kept stable: Bullet sees them in this order).
  std::vector<Rigidbody*> bodies_;
  std::vector<Rigidbody*> writeOrder_;  // bodies_ sorted parents first
  std::vector<Collider*> colliders_;
  std::vector<ConfigurableJoint*> joints_;
  // Shapes that a body's compound may still point at until that body is rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  bool attachmentsDirty_ = false;
  bool layersDirty_ = false;
  bool orderDirty_ = true;
  bool inStep_ = false;
  bool posesKept_ = false;  // the last step kept the bodies' draw history
};

}  // namespace engine
