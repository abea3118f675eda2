#pragma once
// A fresh engine with its physics world, stepped at the game's fixed step (one fixed step per frame), and
// builders for the small scenes the physics tests use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/QuietLog.h"

namespace engine::test {

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 50.0;

  PhysicsWorld& physics() { return engine.Service<PhysicsWorld>(); }

  /// Runs `n` frames of one fixed step each.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }

  /// A static floor whose top face is at y = top.
  GameObject* Ground(float top = 0) {
    GameObject* g = GameObject::Create("Ground");
    g->transform().SetPosition(Vec3(0, top - 0.5f, 0));
    g->AddComponent<BoxCollider>(Vec3(40, 1, 40));
    return g;
  }

  /// A simulated box of the given size and mass.
  Rigidbody* Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1), float mass = 1) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(position);
    g->AddComponent<BoxCollider>(size);
    Rigidbody* body = g->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
  }

  /// A simulated ball.
  Rigidbody* Ball(const std::string& name, const Vec3& position, float radius = 0.25f, float mass = 1) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(position);
    g->AddComponent<SphereCollider>(radius);
    Rigidbody* body = g->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
  }

  support::QuietLog quiet_;
  Engine engine;
};

/// Counts the contact callbacks its object receives and remembers who they came from.
class ContactLog : public Component {
 public:
  int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  std::vector<std::string> entered;  // names of the other objects, in order of the enters
  Collision lastEnter;

  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnters;
    entered.push_back(c.gameObject()->name());
    lastEnter = c;
  }
  void OnCollisionStay(const Collision&) override { ++collisionStays; }
  void OnCollisionExit(const Collision&) override { ++collisionExits; }
  void OnTriggerEnter(Collider& other) override {
    ++triggerEnters;
    entered.push_back(other.gameObject().name());
  }
  void OnTriggerStay(Collider&) override { ++triggerStays; }
  void OnTriggerExit(Collider&) override { ++triggerExits; }
};

}  // namespace engine::test
