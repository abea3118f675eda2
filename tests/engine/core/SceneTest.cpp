/*
 * Registers scenes as named builder functions, loads them, and checks when the switch happens,
 * what survives it and which events it raises. LoadScene only asks for the change, and the frame
 * run by Step carries it out; LoadSceneNow switches within the call and reports success.
 * SceneManager is static but works on the current engine, so its registrations come and go with
 * that engine.
 */
#include "engine/core/SceneManager.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

class SceneTest : public CoreFixture {};

TEST_F(SceneTest, LoadReplacesTheSceneAtFrameEndAndKeepsPersistentObjects) {
  SceneManager::Register("Level", [](Scene&) { GameObject::Create("level-object"); });
  GameObject* keep = GameObject::Create("keep");
  DontDestroyOnLoad(*keep);
  // A Ref tests false once its object is destroyed, so it can be checked after the load where a
  // raw pointer would dangle.
  Ref<GameObject> keepRef(keep);
  Ref<GameObject> dropRef(GameObject::Create("drop"));
  std::vector<std::string> events;
  engine.world().sceneUnloaded.Add([&](const Scene& s) { events.push_back("unloaded " + s.name()); });
  engine.world().sceneLoaded.Add([&](const Scene& s) { events.push_back("loaded " + s.name()); });

  SceneManager::LoadScene("Level");
  EXPECT_TRUE(dropRef);  // not before the end of the frame
  Step();
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
  EXPECT_NE(GameObject::Find("level-object"), nullptr);
  // The old scene is announced as unloaded before the new one as loaded. "Untitled" is the name of
  // the scene the engine starts with.
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "loaded Level"}));
}

TEST_F(SceneTest, AsyncLoadWaitsForActivation) {
  SceneManager::Register("Game", [](Scene&) {});
  auto op = SceneManager::LoadSceneAsync("Game");
  // Holds the load back for as long as it is false; with it true, one further frame completes the
  // operation.
  op->allowSceneActivation = false;
  Step(3);
  EXPECT_FALSE(op->isDone);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(SceneTest, BuildersBelongToTheEngineThatRegisteredThem) {
  int built = 0;
  SceneManager::Register("Level", [&](Scene&) { ++built; });
  {
    // The second engine becomes the current one for the static calls until the block ends, and
    // then the fixture's engine takes over again with its own builders.
    Engine fresh;
    EXPECT_FALSE(SceneManager::Exists("Level"));
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level"));
    SceneManager::Register("Other", [](Scene&) {});
  }
  EXPECT_FALSE(SceneManager::Exists("Other"));
  EXPECT_TRUE(SceneManager::LoadSceneNow("Level"));
  // Only the last load ran the builder; the failed attempt inside the block did not reach it.
  EXPECT_EQ(built, 1);
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
  Ref<GameObject> g(GameObject::Create("g"));
  SceneManager::LoadScene("NoSuchScene");
  Step();
  EXPECT_TRUE(g);
  // The failed load is reported by name on the newest log line, and the current scene keeps its
  // objects.
  EXPECT_NE(Log::RunLog().back().text.find("NoSuchScene"), std::string::npos);
}

struct Marker : Component {};

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Marker>();
  g->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
}  // namespace engine::test
