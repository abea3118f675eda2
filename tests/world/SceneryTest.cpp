// The theme props beside the track: each theme's scenery is built into the map's environment once per
// map, a missing template costs nothing but a warning, and the shipped sets are pure decoration kept
// clear of the play line.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "boot/GameAssets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameController.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "tests/engine/core/CoreFixture.h"
#include "world/EnvironmentConfig.h"
#include "world/EnvironmentController.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Looks at direct children only. Counting rather than using Find matters here, because Find would
// succeed just as well if the scenery had been built twice.
int CountNamed(const Transform& parent, const std::string& name) {
  int n = 0;
  for (int i = 0; i < parent.childCount(); ++i) n += parent.GetChild(i)->gameObject().name() == name ? 1 : 0;
  return n;
}

// Sets up two themes for the tests: Farm names a template that is registered here, Snow one that
// is not. Any other theme has no entry in the config. Log lines above Info level gather in
// problems, so an empty list means nothing was complained about since the fixture began or the
// list was last cleared.
class SceneryTest : public engine::test::CoreFixture {
 protected:
  SceneryTest() {
    engine::Log::SetConsoleEcho(false);
    // The listener writes into this fixture, so it must be removed before the fixture dies; the
    // destructor does that with the id kept in listener_.
    listener_ = engine::Log::AddListener([this](const engine::LogLine& line) {
      if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
    });
    // Two children with the same name under one root: the tests recognise the built set by its
    // child count of 2.
    engine::TemplateRegistry::Register(engine::Template::FromJson("TestScenery", nlohmann::json::parse(R"({
      "name": "TestScenery",
      "children": [{"name": "Prop", "position": [8, 0, 10]}, {"name": "Prop", "position": [-8, 0, 20]}]})")));
    auto config = std::make_unique<EnvironmentConfig>();
    EnvironmentEntry farm;
    farm.theme = MapTheme::Farm;
    farm.scenery = "TestScenery";
    EnvironmentEntry snow;
    snow.theme = MapTheme::Snow;
    snow.scenery = "NoSuchScenery";
    config->entries = {farm, snow};
    EnvironmentConfig::Install(EnvironmentConfig::kAssetName, std::move(config));
    game = GameObject::Create("Game")->AddComponent<GameController>();
    // The tests need this controller only for its flow, through which MakeLevel hands over a
    // level; they call OnGameStart on env themselves.
    game->SetEnabled(false);
    env = GameObject::Create("Environment")->AddComponent<EnvironmentController>();
  }
  // The template registry and the log are shared by the whole test program, so what the
  // constructor changed there is undone here. A listener left behind would write into a destroyed
  // fixture.
  ~SceneryTest() override {
    engine::TemplateRegistry::Unregister("TestScenery");
    engine::Log::RemoveListener(listener_);
    engine::Log::SetConsoleEcho(true);
  }

  // Builds Level > Map, with an Env child under the map on request, and makes it the flow's root.
  // Theme and parent are set before the root is adopted, so the flow never holds a half-filled
  // map. A later call puts a new level in place of the earlier one, which lets one test start
  // several maps.
  LevelMap* MakeLevel(MapTheme theme, bool withEnvParent) {
    auto* root = GameObject::Create("Level")->AddComponent<LevelRoot>();
    auto* map = GameObject::Create("Map", &root->transform())->AddComponent<LevelMap>();
    map->theme = theme;
    if (withEnvParent) map->envParent = &GameObject::Create("Env", &map->transform())->transform();
    root->map = map;
    game->flow().AdoptRoot(root);
    return map;
  }

  GameController* game = nullptr;
  EnvironmentController* env = nullptr;
  std::vector<std::string> problems;

 private:
  int listener_ = 0;
};

TEST_F(SceneryTest, TheThemesSceneryIsBuiltOnceIntoTheMapsEnvironment) {
  LevelMap* map = MakeLevel(MapTheme::Farm, true);
  env->OnGameStart();
  Transform* env_parent = map->envParent.Get();
  // An assertion, not an expectation: the Find below is dereferenced and needs the child to exist.
  ASSERT_EQ(CountNamed(*env_parent, EnvironmentController::kSceneryName), 1);
  const Transform* scenery = env_parent->Find(EnvironmentController::kSceneryName);
  EXPECT_EQ(scenery->childCount(), 2);
  env->OnGameStart();  // a second start on the same map keeps the one it has
  EXPECT_EQ(CountNamed(*env_parent, EnvironmentController::kSceneryName), 1);
  EXPECT_TRUE(problems.empty());

  // A new map has no scenery yet, so the same controller must build again. Without an Env object
  // the set is looked for directly under the map.
  LevelMap* bare = MakeLevel(MapTheme::Farm, false);
  env->OnGameStart();
  EXPECT_EQ(CountNamed(bare->transform(), EnvironmentController::kSceneryName), 1)
      << "a map without an environment parent holds its scenery itself";
}

TEST_F(SceneryTest, AMissingSceneryTemplateWarnsAndTheLevelStillStarts) {
  LevelMap* map = MakeLevel(MapTheme::Snow, true);
  env->OnGameStart();
  // The failed build must leave no empty holder object behind.
  EXPECT_EQ(map->envParent->childCount(), 0);
  // Stops the test before the optional is dereferenced. The theme check then shows that the Snow
  // entry was still applied although its scenery could not be built.
  ASSERT_TRUE(env->currentEnvironment.has_value());
  EXPECT_EQ(env->currentEnvironment->theme, MapTheme::Snow);
  bool named = false;
  // A substring match, so the wording of the warning may change as long as it contains the
  // template's name.
  for (const std::string& p : problems) named = named || p.find("NoSuchScenery") != std::string::npos;
  EXPECT_TRUE(named) << "the warning names the template";

  MakeLevel(MapTheme::Cave, true);  // no entry at all: the default one, which has no scenery
  // Drops the Snow warning, so that the check below speaks for the Cave start alone.
  problems.clear();
  env->OnGameStart();
  EXPECT_TRUE(problems.empty());
}

// Every renderer of a tree.
void CollectRenderers(const Transform& t, std::vector<const engine::MeshRenderer*>& out) {
  // The object itself comes before its children, so a renderer on the root of a set is measured
  // too.
  if (const auto* mr = t.gameObject().GetComponent<engine::MeshRenderer>()) out.push_back(mr);
  for (int i = 0; i < t.childCount(); ++i) CollectRenderers(*t.GetChild(i), out);
}

// Searches the object and its whole subtree, stopping at the first collider found.
bool HasCollider(const Transform& t) {
  if (t.gameObject().GetComponent<engine::Collider>()) return true;
  for (int i = 0; i < t.childCount(); ++i) {
    if (HasCollider(*t.GetChild(i))) return true;
  }
  return false;
}

using ShippedSceneryTest = engine::test::CoreFixture;

// The sets in the game's own files: every theme has one; it builds without a problem, carries no collider,
// and keeps every part at least a fence's distance from the line she runs.
TEST_F(ShippedSceneryTest, EachThemesSetIsDecorationClearOfThePlayLine) {
  // Must run before the config is fetched; the assertion below depends on what it registers.
  GameAssets::Register();
  const EnvironmentConfig* config = EnvironmentConfig::Instance();
  ASSERT_NE(config, nullptr);
  std::set<std::string> sets;
  constexpr float kClearance = 3.5f;  // metres from x = 0; the track's devices are within 1.5 m of it
  for (MapTheme theme : {MapTheme::RunTrack, MapTheme::Plain, MapTheme::Farm, MapTheme::City, MapTheme::Snow,
                         MapTheme::Dessert, MapTheme::Beach, MapTheme::Cave, MapTheme::Bonus}) {
    const std::string name(engine::EnumToName(theme));
    const EnvironmentEntry& entry = config->GetEntry(theme);
    ASSERT_FALSE(entry.scenery.empty()) << name;
    // insert reports false in second when the name is already in the set, which exposes two themes
    // naming the same template.
    EXPECT_TRUE(sets.insert(entry.scenery).second) << name << " shares its set with another theme";
    // A fresh report for each theme, so an issue is blamed on the theme that caused it.
    engine::LoadReport report;
    GameObject* go = engine::Instantiate(entry.scenery, nullptr, report);
    ASSERT_NE(go, nullptr) << name;
    // Counts every issue instead of asking ok(), so nothing the report lists can slip by.
    EXPECT_EQ(report.issues().size(), 0u)
        << name << ": " << (report.issues().empty() ? "" : report.issues()[0].ToString());
    EXPECT_FALSE(HasCollider(go->transform())) << name;
    std::vector<const engine::MeshRenderer*> parts;
    CollectRenderers(go->transform(), parts);
    // Also keeps the clearance loop below from passing merely because there was nothing to
    // measure.
    EXPECT_GE(parts.size(), 100u) << name << ": a theme reads by its props";
    for (const engine::MeshRenderer* mr : parts) {
      const engine::Bounds b = mr->worldBounds();
      // Distance from x = 0 to the closest side of the box: a box from 4 to 6 gives 4, one from -9
      // to -5 gives 5, and one from -1 to 2 straddles the line and gives 0, which fails.
      const float nearest = b.Min().x > 0 ? b.Min().x : (b.Max().x < 0 ? -b.Max().x : 0.0f);
      EXPECT_GE(nearest, kClearance) << name << ": " << mr->gameObject().name() << " of "
                                     << mr->transform().parent()->gameObject().name();
    }
    // Each set is removed before the next theme's is built, so the sets do not pile up in the
    // scene.
    engine::DestroyImmediate(go);
  }
}

}  // namespace
