/*
 * Checks how a singleton component is found through Current: from the instance that registered
 * itself in Awake, or else by searching the scene, inactive objects included. A destroyed instance
 * must be forgotten, and the answer belongs to the engine that is running. The last test covers
 * labelled marker components and their lookup.
 */
#include "tests/engine/core/CoreFixture.h"
#include "toolkit/DummyBehaviour.h"
#include "toolkit/SingletonMono.h"

namespace {

using engine::GameObject;

class Boss : public QuorvinExtra::SingletonMono<Boss> {};

class SingletonMonoTest : public engine::test::CoreFixture {};

TEST_F(SingletonMonoTest, FindsAnInactiveInstanceAndSearchesAgainAfterItsDestruction) {
  GameObject* root = GameObject::Create("root");
  GameObject* holder = GameObject::Create("holder", &root->transform());
  holder->SetActive(false);
  Boss* boss = holder->AddComponent<Boss>();  // never wakes: its object is inactive
  EXPECT_EQ(Boss::Current(), boss);
  engine::DestroyImmediate(holder);
  // The found instance may have been remembered, so its destruction has to lead to null and not to
  // a dangling pointer. The next Boss must then be picked up in its place.
  EXPECT_EQ(Boss::Current(), nullptr);
  Boss* next = GameObject::Create("next")->AddComponent<Boss>();
  EXPECT_EQ(Boss::Current(), next);
}

TEST_F(SingletonMonoTest, AwakeRegistersAndActiveObjectsComeFirst) {
  GameObject* hidden = GameObject::Create("hidden");
  GameObject* child = GameObject::Create("child", &hidden->transform());
  child->SetActive(false);
  // Created before the active Boss, so plain creation order would favour this one.
  child->AddComponent<Boss>();
  Boss* active = GameObject::Create("active")->AddComponent<Boss>();  // Awake caches it
  EXPECT_EQ(Boss::Current(), active);
  engine::DestroyImmediate(&active->gameObject());
  // With the active Boss gone, the search falls back to the inactive one, two levels deep.
  EXPECT_EQ(Boss::Current(), child->GetComponent<Boss>());
}

TEST_F(SingletonMonoTest, AFreshEngineNeverSeesTheLastOnesInstance) {
  Boss* outer = GameObject::Create("outer")->AddComponent<Boss>();
  ASSERT_EQ(Boss::Current(), outer);
  {
    // A second engine takes over for this block. The outer Boss is still alive, yet it must not
    // leak in here, and it has to be found again once the inner engine is gone.
    engine::Engine fresh;
    EXPECT_EQ(Boss::Current(), nullptr);
    Boss* inner = GameObject::Create("inner")->AddComponent<Boss>();
    EXPECT_EQ(Boss::Current(), inner);
  }
  EXPECT_EQ(Boss::Current(), outer);
}

TEST_F(SingletonMonoTest, DummyBehaviourLabels) {
  GameObject* g = GameObject::Create("g");
  // A null label is accepted and stored as an empty string.
  auto* d = QuorvinExtra::DummyBehaviour::Add(*g, nullptr);
  EXPECT_EQ(d->label, "");
  QuorvinExtra::DummyBehaviour::Create("x", "Marker");
  QuorvinExtra::DummyBehaviour::Create("y", "Marker");
  // Labels are compared with regard to case. When several match, Search returns the one created
  // first and SearchAll returns them all.
  EXPECT_EQ(QuorvinExtra::DummyBehaviour::Search("marker"), nullptr);
  ASSERT_NE(QuorvinExtra::DummyBehaviour::Search("Marker"), nullptr);
  EXPECT_EQ(QuorvinExtra::DummyBehaviour::Search("Marker")->gameObject().name(), "x");
  EXPECT_EQ(QuorvinExtra::DummyBehaviour::SearchAll("Marker").size(), 2u);
  // The object already carries a DummyBehaviour, so Get hands that one back although the label
  // differs.
  EXPECT_EQ(QuorvinExtra::DummyBehaviour::Get(*g, "other"), d);
}

}  // namespace
