/*
 * Cross-checks game data that already loads against the other files it names, and writes the
 * findings to one shared LoadReport. Catalogue walks the level lists and passes each name to
 * Entry, which records in maps_ the map templates that exist. Template then reads maps_ to decide
 * which built templates must also obey the level map rules. So Catalogue has to run before the
 * first Template call; with maps_ still empty those rules are skipped without a message. Sounds
 * stands apart from both and can run at any point.
 */
#include "boot/AssetChecks.h"

#include <filesystem>
#include <typeindex>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/ObjectPath.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "game/GameBook.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "services/SoundResources.h"

namespace {

// "Env/Pine1" below the copy's root, or "the root".
std::string PlaceIn(engine::GameObject& root, const engine::Component& c) {
  if (&c.gameObject() == &root) return "the root";
  // When no path can be made from the root, the object's own name stands in, so the message still
  // points somewhere.
  return "\"" + engine::ObjectPath::Of(root.transform(), c.transform()).value_or(c.gameObject().name()) + "\"";
}

bool IsFile(const std::filesystem::path& p) {
  // With the error code overload a failed query counts as "not a file" instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

// The report is held by reference, so it must outlive this object.
AssetChecks::AssetChecks(engine::LoadReport& report)
    : report_(report), bookFile_(engine::Assets::DataPath(GameBook::kAssetName).string()) {}

void AssetChecks::Catalogue() {
  const GameBook* book = GameBook::Book();
  if (!book) return;  // the caller reports a missing catalogue
  if (book->levels.empty())
    report_.Error(bookFile_, "/levels", "the catalogue lists no levels; the game has nothing to play");
  // The index becomes part of a JSON pointer: the second level is reported at /levels/1.
  for (size_t i = 0; i < book->levels.size(); ++i) Entry("/levels/" + std::to_string(i), book->levels[i].name());
  for (size_t i = 0; i < book->bonusLevels.size(); ++i)
    Entry("/bonusLevels/" + std::to_string(i), book->bonusLevels[i].name());
  // Unlike the list entries, the test level may be left unset.
  if (book->testLevel.IsSet()) Entry("/testLevel", book->testLevel.name());
}

// The early checks return at once, since the later ones need a level that loads. The map and
// formation checks do not return, so one level can get an error for each.
void AssetChecks::Entry(const std::string& pointer, const std::string& name) {
  if (name.empty()) {
    report_.Error(bookFile_, pointer, "an empty entry; every entry names a level under data/");
    return;
  }
  // A name the registry does not know has no type and goes on to the file test. Only a name
  // registered under another type, such as a formation listed as a level, stops here.
  if (std::optional<std::type_index> type = engine::DataAssetRegistry::TypeOf(name);
      type && *type != std::type_index(typeid(Level))) {
    report_.Error(bookFile_, pointer, "\"" + name + "\" is another kind of asset, not a level");
    return;
  }
  const std::string file = engine::Assets::DataPath(name).string();
  if (!engine::Assets::HasData(name)) {
    report_.Error(bookFile_, pointer, "\"" + name + "\" has no file (" + file + ")");
    return;
  }
  // Load problems go to a throwaway report with logging off, so a level that fails to load ends
  // its entry without adding to report_. GameAssets::Check has by then run the registry's own
  // validation into the same report.
  engine::LoadReport quiet;
  quiet.SetLogging(false);
  std::unique_ptr<Level> level = Level::Load(name, quiet);
  if (!level) return;
  if (level->map.empty()) {
    report_.Error(file, "/map", "names no map template: a level needs one (is this file a level?)");
  } else if (!engine::TemplateRegistry::Find(level->map)) {
    report_.Error(file, "/map", "no template named \"" + level->map + "\" (assets/levels/" + level->map + ".json)");
  } else {
    maps_.insert(level->map);
  }
  // A formation the stack table does not list is not checked with the registered assets: check it here.
  if (level->stackConfigItem.IsSet() && !engine::DataAssetRegistry::Contains(level->stackConfigItem.name())) {
    // Called for what it writes to report_; the returned formation is not used.
    StackConfigItem::Load(level->stackConfigItem.name(), report_);
  }
  if (!level->stackConfigItem.IsSet()) {
    report_.Error(file, "/stackConfigItem", "names no formation: a level needs one");
  } else if (const StackConfigItem* stack = level->stackConfigItem.Get(); !stack) {
    report_.Error(file, "/stackConfigItem", "no formation named \"" + level->stackConfigItem.name() + "\"");
  } else if (stack->Count() == 0) {
    report_.Error(file, "/stackConfigItem", "the formation \"" + level->stackConfigItem.name() + "\" has no slots");
  }
}

void AssetChecks::Template(const engine::Template& recipe, engine::GameObject& root) {
  Animators(recipe, root);
  // A template that no catalogue level names gets the animator check only.
  if (maps_.count(recipe.name())) Map(recipe, root);
}

void AssetChecks::Map(const engine::Template& recipe, engine::GameObject& root) {
  const std::string& file = recipe.source();
  std::vector<LevelMap*> maps = root.GetComponentsInChildren<LevelMap>(true);
  // Without a LevelMap on the root, GetComponent gives null, which differs from the first one
  // found, so a map sitting on a child is caught too.
  if (maps.empty() || root.GetComponent<LevelMap>() != maps.front()) {
    report_.Error(file, "", "a level map has its LevelMap on its root object");
  }
  if (maps.size() > 1) {
    std::string where;
    // Starts at the second LevelMap: three maps give two places, joined by a comma.
    for (size_t i = 1; i < maps.size(); ++i) where += (where.empty() ? "" : ", ") + PlaceIn(root, *maps[i]);
    report_.Error(file, "", "a level map holds one LevelMap; more are on " + where);
  }
  for (LevelRoot* r : root.GetComponentsInChildren<LevelRoot>(true)) {
    report_.Error(file, "", "a level map cannot hold a LevelRoot (on " + PlaceIn(root, *r) + ")");
  }
  // What runs once per world (the play flow's controller, so the play scene) would start levels from
  // inside a level.
  for (engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
    // A component whose type is not registered gives null and is passed over. GameController is
    // registered as one per world, so it is caught here.
    const engine::ComponentType* type = engine::ComponentRegistry::FindFor(*c);
    if (type && type->onePerWorld()) {
      report_.Error(file, "",
                    "a level map cannot hold a " + type->name() + " (on " + PlaceIn(root, *c) +
                        "): it would start levels inside the level");
    }
  }
}

void AssetChecks::Animators(const engine::Template& recipe, engine::GameObject& root) {
  for (engine::Animator* a : root.GetComponentsInChildren<engine::Animator>(true)) {
    for (const engine::AnimatorState& state : a->states) {
      if (state.clip.empty() || IsFile(engine::ClipLibrary::PathOf(state.clip))) continue;
      report_.Error(recipe.source(), "",
                    "the Animator on " + PlaceIn(root, *a) + " plays the clip \"" + state.clip + "\" in its state \"" +
                        state.name + "\", and there is no " + engine::ClipLibrary::PathOf(state.clip).string());
    }
  }
}

void AssetChecks::Sounds() {
  const SoundResources* sounds = SoundResources::Instance();
  if (!sounds) return;  // reported by the data asset check
  const std::string file = engine::Assets::DataPath(SoundResources::kAssetName).string();
  // Writing the table out as JSON lets the loop visit its slots by key without naming the fields
  // here. A slot "tap" holding "click" is looked up as sounds/click.wav and reported at /tap.
  const nlohmann::json slots = engine::FieldList<SoundResources>::Of().Write(*sounds);
  for (auto it = slots.begin(); it != slots.end(); ++it) {
    // The type test must come first, because get_ref throws on a value that is not a string. Empty
    // slots are allowed.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) continue;
    const std::string& clip = it->get_ref<const std::string&>();
    const std::filesystem::path wav = engine::Assets::Root() / "sounds" / (clip + ".wav");
    if (!IsFile(wav))
      report_.Error(file, "/" + it.key(), "the sound \"" + clip + "\" has no file (" + wav.string() + ")");
  }
}
