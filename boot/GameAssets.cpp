/*
 * Fills the engine's registries with the game's component types, data assets and templates, then
 * checks the lot. Register goes from fixed names to names found in data: it reads the formation
 * table and the level catalogue to register what they list. Check calls Register itself and
 * gathers problems in two stages. Layouts, assets, templates, clips and sounds write to a
 * LoadReport, whose errors are then copied into a list of lines; the prefab, cosmetics, catalogue
 * and publishing checks add to that list directly.
 */
#include "boot/GameAssets.h"

#include "boot/AssetChecks.h"

#include "cheer/CheerComponents.h"
#include "cheer/CheerRigConfig.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiLayoutLoader.h"
#include "game/ContentManager.h"
#include "game/GameBook.h"
#include "game/GameConfig.h"
#include "game/GameController.h"
#include "game/GameTagsHub.h"
#include "game/GlobalConfig.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "game/MapConfig.h"
#include "game/PrefabResources.h"
#include "game/StackLocator.h"
#include "game/StringResources.h"
#include "game/VersionConfig.h"
#include "objects/ObjectsAssets.h"
#include "objects/TrackObject.h"
#include "scoring/ActionRewardConfig.h"
#include "scoring/CoinConfig.h"
#include "scoring/StackResources.h"
#include "services/PublishingConfig.h"
#include "services/ServiceAssets.h"
#include "toolkit/PreloadObjectsResource.h"
#include "toolkit/ScriptingDefineResource.h"
#include "toolkit/anim/AnimComponents.h"
#include "toolkit/anim/TagsSelector.h"
#include "toolkit/quest/QuestResources.h"
#include "toolkit/ragdoll/PoseHolder.h"
#include "toolkit/ragdoll/RagdollComponents.h"
#include "toolkit/ui/ToolkitUiLayout.h"
#include "ui/GameScreens.h"
#include "world/WorldAssets.h"

namespace {

// The first registration of a name wins, whatever type a later call asks for. That makes repeated
// calls harmless, and it makes the order of calls matter where two catalogues list the same name.
template <class T>
void RegisterOnce(const std::string& name) {
  if (!engine::DataAssetRegistry::Contains(name)) engine::DataAssetRegistry::Register<T>(name);
}

// Component types that templates may name.
void RegisterComponents() {
  // The flag lasts for the whole process, so a second Register call skips the component types even
  // when the assets root has changed.
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterAnimComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  QuorvinExtra::RegisterRagdollComponents();
  QuorvinExtra::RegisterAnimComponents();
  // Hands over the function itself, not a list of tags.
  QuorvinExtra::TagsSelector::SetTagHub(&GameTagsHub::GetAllTags);
  QuorvinExtra::ToolkitUiLayout::Register();
  ObjectsAssets::Register();
  GameScreens::Register();
  // The one-per-world mark is what AssetChecks::Map looks for when it refuses a component inside a
  // level map.
  engine::ComponentRegistry::Register<GameController>("GameController",
                                                      engine::ComponentRegistry::Instances::OnePerWorld);
  engine::ComponentRegistry::Register<LevelRoot>("LevelRoot");
  engine::ComponentRegistry::Register<LevelMap>("LevelMap");
  engine::ComponentRegistry::Register<StackLocator>("StackLocator");
  engine::ComponentRegistry::Register<TrackObject>("TrackObject");
  CheerComponents::Register();
}

// Every template a registry asset names must exist.
void CheckPrefabs(std::vector<std::string>& problems) {
  const PrefabResources* p = PrefabResources::Instance();
  if (!p) return;
  std::vector<std::string> names = {p->levelRootPrefab, p->stackLocatorPrefab,
                                    p->jumpRingPrefab,  p->cheerleaderPrefab,
                                    p->caveCrystalFX,   p->coinFX,
                                    p->coinChestFX,     p->stackFX,
                                    p->winFX,           p->cosmeticFX};
  for (const auto& m : p->medalPrefabs) names.push_back(m.prefab);
  for (const auto& j : p->jumpFXs) names.push_back(j.prefab);
  for (const std::string& n : names) {
    // An empty name counts as a slot left unused, not as a problem.
    if (!n.empty() && !engine::TemplateRegistry::Find(n)) {
      problems.push_back(engine::Assets::DataPath("PrefabResources").string() + ": no template named \"" + n + "\"");
    }
  }
}

// The cosmetics catalogue's build check, and every hat template and icon it names must exist.
void CheckContents(std::vector<std::string>& problems) {
  const std::string file = engine::Assets::DataPath("ContentManager").string();
  const ContentManager* catalogue = ContentManager::Instance();
  if (!catalogue) {
    problems.push_back(file + ": ContentManager is missing");
    // Everything below reads the catalogue, so its absence is the only problem listed.
    return;
  }
  // The verdict is text: kContentsFine means a pass, and anything else is passed on as the
  // problem.
  const std::string verdict = catalogue->OnPreBuild();
  if (verdict != ContentManager::kContentsFine) problems.push_back(file + ": " + verdict);
  if (!catalogue->defaultSkin())
    problems.push_back(file + ": no outfit named \"" + catalogue->defaultSkinID + "\" (defaultSkin)");
  if (!catalogue->defaultHat())
    problems.push_back(file + ": no hat named \"" + catalogue->defaultHatID + "\" (defaultHat)");
  for (const ContentItemHat& hat : catalogue->hats) {
    if (!hat.hat.empty() && !engine::TemplateRegistry::Find(hat.hat)) {
      problems.push_back(file + ": the hat \"" + hat.contentID + "\" names no template \"" + hat.hat + "\"");
    }
  }
  for (const ContentItemBase* item : catalogue->GetAllContents()) {
    // Null items and items without an icon are skipped; the null test must come first, since the
    // rest reads through the pointer.
    if (item && !item->displayIcon.empty() &&
        !std::filesystem::exists(engine::UiAssets::SpriteFile(item->displayIcon))) {
      problems.push_back(file + ": the icon \"" + item->displayIcon + "\" of \"" + item->contentID + "\" is missing");
    }
  }
}

}  // namespace

void GameAssets::Register() {
  // Component types go in before the template folders are registered at the end, because templates
  // name them.
  RegisterComponents();
  QuorvinExtra::ServiceAssets::Register();
  WorldAssets::Register();
  RegisterOnce<GameBook>("GameBook");
  RegisterOnce<ContentManager>("ContentManager");
  RegisterOnce<GameConfig>("GameConfig");
  RegisterOnce<GlobalConfig>("GlobalConfig");
  RegisterOnce<VersionConfig>("VersionConfig");
  RegisterOnce<StringResources>("StringResources");
  RegisterOnce<PrefabResources>("PrefabResources");
  RegisterOnce<MapConfig>("MapConfig");
  RegisterOnce<QuorvinExtra::PoseHolder>("CheerPoses");
  RegisterOnce<QuorvinExtra::QuestResources>("QuestResources");
  RegisterOnce<StackResources>("StackResources");
  RegisterOnce<CoinConfig>("CoinConfig");
  RegisterOnce<ActionRewardConfig>("ActionRewardConfig");
  RegisterOnce<CheerRigConfig>("CheerRigConfig");
  RegisterOnce<QuorvinExtra::PreloadObjectsResource>("PreloadObjects");
  RegisterOnce<QuorvinExtra::ScriptingDefineResource>("ScriptingDefineResource");
  // Levels and formations are assets of their own, named by the catalogues that list them (formations
  // first, so a formation listed as a level keeps its kind and the check can say so).
  if (const StackResources* stacks = StackResources::Instance()) {
    for (const auto& ref : stacks->stackItems) {
      // Once registered, a formation counts as known to the registry, so AssetChecks::Entry does
      // not load it a second time for a level that uses it.
      if (ref.IsSet()) RegisterOnce<StackConfigItem>(ref.name());
    }
  }
  if (const GameBook* book = GameBook::Book()) {
    // A level listed both as a normal and as a bonus level is registered once, through the check
    // in RegisterOnce.
    for (const auto* list : {&book->levels, &book->bonusLevels}) {
      for (const auto& ref : *list) {
        if (ref.IsSet()) RegisterOnce<Level>(ref.name());
      }
    }
    if (book->testLevel.IsSet()) RegisterOnce<Level>(book->testLevel.name());
  }
  // Remembers which root was scanned last. Calls with the same root skip the folders; a changed
  // root has its folders registered again.
  static std::filesystem::path registeredRoot;
  if (registeredRoot != engine::Assets::Root()) {
    registeredRoot = engine::Assets::Root();
    for (const char* folder : {"levels", "templates", "characters"}) {
      std::filesystem::path dir = registeredRoot / folder;
      // A folder the root does not have is skipped.
      if (std::filesystem::is_directory(dir)) engine::TemplateRegistry::RegisterDirectory(dir);
    }
  }
}

// Every UI layout builds without a problem (built into the checking engine, then destroyed).
static void CheckLayouts(engine::LoadReport& report) {
  const std::filesystem::path dir = engine::Assets::Root() / "ui";
  std::error_code ec;
  // With the error code, a missing ui folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    if (engine::GameObject* root = engine::UiLayoutLoader::LoadFile(entry.path(), nullptr, report)) {
      // Destroyed at once, so one layout's objects are not still there when the next is built.
      engine::DestroyImmediate(root);
    } else if (report.issues().empty()) {
      report.Error(entry.path().string(), "", "the layout built nothing");
    }
  }
}

std::vector<std::string> GameAssets::Check() {
  Register();
  engine::LoadReport report;
  CheckLayouts(report);
  engine::DataAssetRegistry::ValidateAll(report);
  AssetChecks checks(report);
  // Must come before the template validation below: it collects the map names that checks.Template
  // uses to pick out level maps.
  checks.Catalogue();
  // The callback gets each built template together with its recipe, and captures checks by
  // reference, so it uses the map names collected above.
  engine::TemplateRegistry::ValidateAll(
      report, [&](const engine::Template& recipe, engine::GameObject& root) { checks.Template(recipe, root); });
  engine::ClipLibrary::ValidateAll(report);
  checks.Sounds();
  std::vector<std::string> problems;
  for (const auto& issue : report.issues()) {
    // Only errors count as problems; issues of other severities are dropped. The copy is made
    // once, so a check that writes to the report has to run above this loop.
    if (issue.severity == engine::LoadSeverity::Error) problems.push_back(issue.ToString());
  }
  const GameBook* book = GameBook::Book();
  if (!book) {
    // AssetChecks::Catalogue returns silently when there is no catalogue, and this line is what
    // reports it.
    problems.push_back(engine::Assets::DataPath("GameBook").string() + ": GameBook is missing");
  } else if (!book->OnPreBuild()) {
    problems.push_back(engine::Assets::DataPath("GameBook").string() + ": GAMEBOOK GOT NULL LEVEL");
  }
  CheckPrefabs(problems);
  CheckContents(problems);
  // The publishing settings come from the build's environment; their check says what a release lacks.
  if (const QuorvinExtra::PublishingConfig* publishing = QuorvinExtra::PublishingConfig::Instance()) {
    // An empty text means nothing is missing.
    std::string missing = publishing->OnBuildPostScript();
    if (!missing.empty()) {
      std::string oneLine = missing;
      for (char& c : oneLine) {
        // Each problem has to stay on one line, so line breaks become spaces: "a", a break and "b"
        // come out as "a b".
        if (c == '\n') c = ' ';
      }
      problems.push_back(engine::Assets::DataPath("PublishingConfig").string() + ": " + oneLine);
    }
  } else {
    problems.push_back(engine::Assets::DataPath("PublishingConfig").string() + ": PublishingConfig is missing");
  }
  return problems;
}
