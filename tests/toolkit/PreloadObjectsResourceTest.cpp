/*
 * Checks that a list of template names is turned into objects at the scene root when the preload
 * method runs, in list order and with unknown names skipped. The fixture registers one template
 * and installs lists as the named asset, and the tests then read back the returned count, the root
 * objects and the run log. Template registry, asset cache, asset root and environment outlive a
 * single test, so whatever is changed there has to be put back.
 */
#include "toolkit/PreloadObjectsResource.h"

#include <cstdlib>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/CoreFixture.h"
#include "toolkit/SuperLog.h"

namespace {

using engine::GameObject;
using QuorvinExtra::PreloadObjectsResource;

class PreloadObjectsResourceTest : public engine::test::CoreFixture {
 protected:
  PreloadObjectsResourceTest() {
    // The tests look at the first log line and at an empty log, so lines left from earlier tests
    // have to go.
    engine::Log::ClearRunLog();
    engine::TemplateRegistry::Register(
        "PreloadPool", [](engine::Transform* parent) { return GameObject::Create("PreloadPool", parent); });
  }
  // The registry is static, and without this the template would remain visible to later tests.
  ~PreloadObjectsResourceTest() override { engine::TemplateRegistry::Unregister("PreloadPool"); }
  // Puts a list in place under the name the preload method looks up, so no asset file is needed.
  // The asset's ownership passes to the resource store.
  static void InstallList(std::vector<std::string> names) {
    auto asset = std::make_unique<PreloadObjectsResource>();
    asset->preloadObjects = std::move(names);
    PreloadObjectsResource::Install(PreloadObjectsResource::kAssetName, std::move(asset));
  }
  static std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* g : engine::SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(g->name());
    return names;
  }
};

TEST_F(PreloadObjectsResourceTest, BuildsEachListedTemplateAtTheSceneRootInOrder) {
  GameObject::Create("Existing");
  // The unknown name stands in the middle to show that a failure does not stop the entries after
  // it: three asked for, two built.
  InstallList({"PreloadPool", "NoSuchTemplate", "PreloadPool"});
  EXPECT_EQ(PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod(), 2);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Existing", "PreloadPool", "PreloadPool"}));
  // The count is what the list asked for; the unknown name has its own error line.
  ASSERT_FALSE(engine::Log::RunLog().empty());
  EXPECT_EQ(engine::Log::RunLog().front().text,
            QuorvinExtra::SuperLog::Format("Preloading 3 objects", "Core", engine::Color::Magenta()));
  bool reported = false;
  for (const engine::LogLine& line : engine::Log::RunLog()) {
    reported |= line.level == engine::LogLevel::Error && line.text.find("NoSuchTemplate") != std::string::npos;
  }
  EXPECT_TRUE(reported);
}

TEST_F(PreloadObjectsResourceTest, AnEmptyListOrAMissingAssetSkipsSilently) {
  InstallList({});
  EXPECT_EQ(PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod(), 0);

  // An assets folder without PreloadObjects.json (the environment's folder would take precedence).
  PreloadObjectsResource::UnloadAll();
  const char* envRoot = std::getenv(engine::Assets::kRootVariable);
  // Copied into a string because the pointer from getenv need not stay valid once the variable is
  // removed.
  const std::string savedRoot = envRoot ? envRoot : "";
  ::unsetenv(engine::Assets::kRootVariable);
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("bw-preload-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  engine::Assets::SetRoot(empty);
  // The result is held back so that the asset root, the folder and the variable are restored
  // before the checks.
  const int built = PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod();
  engine::Assets::SetRoot({});
  std::filesystem::remove_all(empty);
  if (!savedRoot.empty()) ::setenv(engine::Assets::kRootVariable, savedRoot.c_str(), 1);

  EXPECT_EQ(built, 0);
  EXPECT_TRUE(RootNames().empty());
  // Covers both calls above: neither the empty list nor the missing asset may write a line.
  EXPECT_TRUE(engine::Log::RunLog().empty());
}

}  // namespace
