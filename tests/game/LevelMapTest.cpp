/*
 * Tests how a level map orders, notifies and positions what it holds, first on maps assembled by
 * hand and at the end on a level root built from templates. Probe components write their
 * notifications to the fixture's journal through a static pointer, so a test checks order by
 * comparing the journal with an expected list. The hand-built maps have no level root, which the
 * journal shows as "alone"; the template test goes through SetupLevel and expects "with root"
 * instead.
 */
#include <gtest/gtest.h>

#include "boot/GameAssets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "game/StackLocator.h"
#include "objects/TrackObject.h"
#include "tests/game/PrefsFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GameObject;

// Records the order in which the level notifies it.
struct Probe : TrackObject {
  // Shared by every probe and pointed at the current fixture's journal in its constructor. It must
  // be set before a probe is notified, since both callbacks dereference it unchecked.
  static inline std::vector<std::string>* journal = nullptr;
  void OnSpawned() override { journal->push_back(gameObject().name() + (levelRoot ? " with root" : " alone")); }
  void OnNewCheer() override { journal->push_back(gameObject().name() + " new cheer"); }
};

class LevelMapTest : public game::test::PrefsFixture {
 protected:
  LevelMapTest() {
    GameAssets::Register();
    Probe::journal = &journal;
  }
  // A map whose track holds probes at the given local z positions, in that child order.
  LevelMap* MakeMap(std::initializer_list<float> zs) {
    GameObject* m = GameObject::Create("Map");
    LevelMap* map = m->AddComponent<LevelMap>();
    GameObject* track = GameObject::Create("Track", &m->transform());
    map->trackParent = &track->transform();
    int i = 0;
    for (float z : zs) {
      // Names count in creation order, so {10, 2, 5} gives P0 at z 10, P1 at 2 and P2 at 5, and a
      // journal entry tells which position it came from.
      GameObject* o = GameObject::Create("P" + std::to_string(i++), &track->transform());
      o->transform().SetLocalPosition({0, 0, z});
      o->AddComponent<Probe>();
    }
    return map;
  }

  std::vector<std::string> journal;
};

TEST_F(LevelMapTest, ObjectsAreNotifiedByLocalZAndInactiveOnesAreLeftOutForGood) {
  LevelMap* map = MakeMap({10, 2, 5});
  GameObject* late = &map->transform().Find("Track/P1")->gameObject();
  // P1 has the smallest z, 2, and would come first if it were included.
  late->SetActive(false);
  map->OnSpawned();
  EXPECT_EQ(journal, (std::vector<std::string>{"P2 alone", "P0 alone"}));
  late->SetActive(true);
  journal.clear();
  map->OnNewCheer();
  EXPECT_EQ(journal, (std::vector<std::string>{"P2 new cheer", "P0 new cheer"})) << "the list is never recomputed";
}

TEST_F(LevelMapTest, ASecondLevelMapInTheMapIsLeftOutInsteadOfNotifyingWithoutEnd) {
  LevelMap* map = MakeMap({4, 1});
  map->gameObject().AddComponent<LevelMap>();
  GameObject* inner = GameObject::Create("Inner", &map->transform());
  inner->AddComponent<LevelMap>();
  support::LogCapture log;
  map->OnSpawned();
  map->OnNewCheer();
  EXPECT_EQ(journal, (std::vector<std::string>{"P1 alone", "P0 alone", "P1 new cheer", "P0 new cheer"}));
  std::vector<std::string> errors = log.Of(engine::LogLevel::Error);
  // One error covers both extra maps, the one on the same object and the one on a child, and the
  // later OnNewCheer adds no second one.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Level map \"Map\" holds another LevelMap (on \"Map\", \"Inner\")"), std::string::npos)
      << errors[0];
}

TEST_F(LevelMapTest, TrackObjectsRunInOrderAndTheLastHasNoNext) {
  LevelMap* map = MakeMap({8, 3});
  map->RefreshObjects();
  ASSERT_EQ(map->trackObjects.size(), 2u);
  TrackObject* first = map->trackObjects[0].Get();
  TrackObject* second = map->trackObjects[1].Get();
  // The probe created second, at z 3, comes first: the list follows z, not child order.
  EXPECT_EQ(first->transform().localPosition().z, 3);
  EXPECT_EQ(map->GetNextTrackObject(first), second);
  EXPECT_EQ(map->GetNextTrackObject(second), nullptr);
  TrackObject* stranger = GameObject::Create("Stranger")->AddComponent<TrackObject>();
  EXPECT_EQ(map->GetNextTrackObject(stranger), nullptr);
  // The default jump-in point is one unit above the device, scaled and turned with it.
  second->transform().SetLocalScale(engine::Vec3(2));
  EXPECT_EQ(second->JumpIn(), second->transform().position() + engine::Vec3(0, 2, 0));
}

TEST_F(LevelMapTest, StackSlotsSitOnTheGridInTheMapsFrame) {
  LevelMap* map = MakeMap({});
  map->transform().SetPosition({0, 1, 0});
  StackConfigItem stack;
  // In each pair the first number steps in depth and the second in height. List order is not fill
  // order: slot 0 is the second entry, (1, 0).
  stack.positions = {{0, 0}, {1, 0}, {0, 1}};
  // Fill order: (1, 0), (0, 0), (0, 1): rows 1.9 apart, columns 1.07 apart in depth.
  EXPECT_EQ(map->GetStackPosition(stack, 0), engine::Vec3(0, 1, 35 + 1.07f));
  // 35 is the depth of grid point (0, 0) on a map that leaves localStackNearest alone; the
  // template test sets it to 20 and expects its locator at z 20.
  EXPECT_EQ(map->GetStackPosition(stack, 1), engine::Vec3(0, 1, 35));
  EXPECT_EQ(map->GetStackPosition(stack, 2), engine::Vec3(0, 1 + 1.9f, 35));
  EXPECT_EQ(map->GetMaxStackCount(stack), 3);
}

TEST_F(LevelMapTest, SetupInstantiatesTheMapAndTheLocatorOnce) {
  // The template names its component types as strings, so Probe has to be registered before the
  // map is instantiated.
  engine::ComponentRegistry::Register<Probe>("Probe");
  // Far is listed before Near, so the expected order, Near then Far, shows the sorting by z.
  engine::TemplateRegistry::Register(engine::Template::FromJson("TestMap", nlohmann::json::parse(R"({
    "name": "TestMap", "components": [{"type": "LevelMap", "theme": "Farm", "localStackNearest": [0, 0, 20]}],
    "children": [{"name": "Track", "children": [
      {"name": "Far", "position": [0, 0, 9], "components": [{"type": "Probe"}]},
      {"name": "Near", "position": [0, 0, 4], "components": [{"type": "Probe"}]}]}]})")));
  auto formation = std::make_unique<StackConfigItem>();
  formation->positions = {{0, 0}, {0, 1}, {0, 2}};
  StackConfigItem::Install("TestTower", std::move(formation));
  auto lvl = std::make_unique<Level>();
  lvl->map = "TestMap";
  lvl->stackConfigItem = engine::AssetRef<StackConfigItem>("TestTower");
  const Level* level = Level::Install("L01", std::move(lvl));

  GameObject* rootObject = engine::Instantiate("LevelRoot");
  ASSERT_NE(rootObject, nullptr);
  LevelRoot* root = rootObject->GetComponent<LevelRoot>();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->cheerleaderParent);
  root->SetupLevel(0, level, LevelType::Normal);
  // The index counts from zero but the name from one, so index 0 reads "Level 1".
  EXPECT_EQ(rootObject->name(), "Level 1 - Normal - L01");
  ASSERT_TRUE(root->map);
  EXPECT_EQ(root->map->theme, MapTheme::Farm);
  EXPECT_EQ(journal, (std::vector<std::string>{"Near with root", "Far with root"}));
  ASSERT_TRUE(root->stack().stackLocator);
  root->stack().UpdateStackLocator();
  EXPECT_EQ(root->stack().stackLocator->transform().position(), engine::Vec3(0, 0, 20));
  EXPECT_EQ(root->stack().userStackedCount(), 0);

  // The second set-up is refused: levelIndex stays 0 although 1 was passed, and the refusal has to
  // be the newest log entry.
  root->SetupLevel(1, level, LevelType::Bonus);
  EXPECT_EQ(root->levelIndex, 0);
  EXPECT_EQ(engine::Log::RunLog().back().text, "LevelRoot is already setup. Why setup again? Skipping...");
}

}  // namespace
