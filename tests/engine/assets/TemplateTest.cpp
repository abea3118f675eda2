// Templates: a JSON object tree, nested templates with overrides, C++ recipes adjusted by JSON, object
// references by path, what Awake sees, and the errors a designer can make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/math/MathUtil.h"
#include "tests/engine/assets/AssetFixture.h"

namespace engine::test {
namespace {

using nlohmann::json;

// Remembers what its fields held when Awake ran.
struct Spring : Component {
  // The default matters: a data entry that omits "power" leaves 1 here, as the Spring on Spare
  // does.
  float power = 1;
  Ref<GameObject> pad;
  // The value -1 marks a Spring whose Awake has not run; no template here uses it as a power.
  float powerAtAwake = -1;
  bool padAtAwake = false;
  // Shared by all Springs, so it counts wakes across a whole tree and has to be reset between
  // tests.
  static inline int awakeCount = 0;

  void Awake() override {
    powerAtAwake = power;
    padAtAwake = static_cast<bool>(pad);
    ++awakeCount;
  }
  static void Describe(FieldList<Spring>& f) { f.Add("power", &Spring::power).Add("pad", &Spring::pad); }
};

// Holds three kinds of reference: to a component, to a list of objects and to a transform. All are
// written in JSON as paths, and the field's type decides what the path yields.
struct Launcher : Component {
  Ref<Spring> spring;
  std::vector<Ref<GameObject>> targets;
  Ref<Transform> aim;
  float springPowerAtAwake = -1;

  // Reads through the reference while waking, so it holds the loaded power only if the other
  // object's fields were filled first. A null reference leaves -1.
  void Awake() override { springPowerAtAwake = spring ? spring->power : -1; }
  static void Describe(FieldList<Launcher>& f) {
    f.Add("spring", &Launcher::spring).Add("targets", &Launcher::targets).Add("aim", &Launcher::aim);
  }
};

// A component with no designer fields.
struct Marker : Component {};

// Never registered: data files cannot name it.
struct Unlisted : Component {};

class TemplateTest : public AssetFixture {
 protected:
  // The strings are the names that "type" entries in the templates use, and the ones that spelling
  // suggestions are drawn from.
  TemplateTest() {
    ComponentRegistry::Register<Spring>("Spring");
    ComponentRegistry::Register<Launcher>("Launcher");
    ComponentRegistry::Register<Marker>("Marker");
    // A static outlives the fixture, so without this a count would include Springs woken by
    // earlier tests in the same process.
    Spring::awakeCount = 0;
  }

  // The name with ".json" added is the file that load issues report. Registering a name again
  // replaces the template, which the table of mistakes relies on.
  static void RegisterJson(const std::string& name, const std::string& text) {
    TemplateRegistry::Register(Template::FromJson(name, json::parse(text), name + ".json"));
  }

  // Gives null when nothing is at the path, so tests can also use it to show that an object is
  // absent. The root itself must not be null.
  static GameObject* Child(GameObject* root, const char* path) {
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
};

// The Launcher sits on the root but names objects further down, so its references can be resolved
// only once the whole tree exists. "." is the root itself, and paths start below the root: Pad
// names itself as "Frame/Pad", not "Pad". Spare is inactive and its Spring is disabled, to keep
// those two states apart.
constexpr const char* kTrampoline = R"({
  "name": "Trampoline", "tag": "Bouncy", "layer": 3,
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [{"type": "Launcher", "spring": "Frame/Pad", "targets": [".", "Frame"], "aim": "Frame"}],
  "children": [
    {"name": "Frame", "position": [0, 1, 0], "children": [
      {"name": "Pad", "components": [{"type": "Spring", "power": 2.5, "pad": "Frame/Pad"}, {"type": "Marker"}]}
    ]},
    {"name": "Spare", "active": false, "components": [{"type": "Spring", "enabled": false}]}
  ]
})";

TEST_F(TemplateTest, AJsonTemplateBuildsItsTreeWithFieldsAndReferences) {
  RegisterJson("Trampoline", kTrampoline);
  GameObject* parent = GameObject::Create("Level");
  GameObject* root = Instantiate("Trampoline", &parent->transform());
  ASSERT_NE(root, nullptr);

  EXPECT_EQ(root->transform().parent(), &parent->transform());
  EXPECT_EQ(root->name(), "Trampoline");
  EXPECT_EQ(root->tag, "Bouncy");
  EXPECT_EQ(root->layer, 3);
  EXPECT_EQ(root->transform().localPosition(), Vec3(1, 2, 3));
  // Rotations are compared by the angle between them, as computed quaternions need not match bit
  // for bit.
  EXPECT_LT(math::Angle(root->transform().localRotation(), math::FromEuler(0, 90, 0)), 0.01f);
  EXPECT_EQ(root->transform().localScale(), Vec3(2));

  GameObject* pad = Child(root, "Frame/Pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(Child(root, "Frame")->transform().localPosition(), Vec3(0, 1, 0));
  Spring* spring = pad->GetComponent<Spring>();
  ASSERT_NE(spring, nullptr);
  EXPECT_NE(pad->GetComponent<Marker>(), nullptr);
  EXPECT_FLOAT_EQ(spring->power, 2.5f);
  // The reference is to the object that owns the Spring, so a path may point back at its own
  // holder.
  EXPECT_EQ(spring->pad.Get(), pad);

  Launcher* launcher = root->GetComponent<Launcher>();
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->spring.Get(), spring) << "a path reference names a component of the same copy";
  ASSERT_EQ(launcher->targets.size(), 2u);
  EXPECT_EQ(launcher->targets[0].Get(), root);
  EXPECT_EQ(launcher->targets[1].Get(), Child(root, "Frame"));
  EXPECT_EQ(launcher->aim.Get(), &Child(root, "Frame")->transform()) << "a transform reference names its object";

  // Awake ran after every field and reference was in place, even for references to later objects.
  EXPECT_FLOAT_EQ(spring->powerAtAwake, 2.5f);
  EXPECT_TRUE(spring->padAtAwake);
  EXPECT_FLOAT_EQ(launcher->springPowerAtAwake, 2.5f);

  GameObject* spare = Child(root, "Spare");
  ASSERT_NE(spare, nullptr);
  EXPECT_FALSE(spare->activeSelf());
  Spring* spareSpring = spare->GetComponent<Spring>();
  EXPECT_FALSE(spareSpring->enabled());
  EXPECT_EQ(spareSpring->powerAtAwake, -1) << "an inactive object wakes when first activated";
  // Activating the object wakes the Spring although the component itself is disabled. Its JSON
  // gives no power, so Awake records the default 1 in place of -1.
  spare->SetActive(true);
  EXPECT_FLOAT_EQ(spareSpring->powerAtAwake, 1);

  // A second copy while the first is alive: a lookup by name across the world could find the wrong
  // Pad.
  GameObject* second = Instantiate("Trampoline");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<Launcher>()->spring.Get(), Child(second, "Frame/Pad")->GetComponent<Spring>())
      << "each copy's references point into that copy";
}

TEST_F(TemplateTest, ANestedTemplateTakesOverridesOfItsComponentsAndDescendants) {
  RegisterJson("Pad", R"({
    "name": "Pad",
    "components": [{"type": "Spring", "power": 1}],
    "children": [{"name": "Coil", "components": [{"type": "Spring", "power": 5}]}]
  })");
  // On a node with "template", "components" applies to the nested root and "overrides" is keyed by
  // paths below it. The Launcher has to use the new name, "LeftPad/Coil". The second Pad node
  // changes nothing, which shows that the first node's overrides did not alter the registered
  // template.
  RegisterJson("Level", R"({
    "name": "Level",
    "children": [
      {"template": "Pad", "name": "LeftPad", "position": [-1, 0, 0],
       "components": [{"type": "Spring", "power": 3}],
       "overrides": {"Coil": {"scale": [1, 2, 1], "components": [{"type": "Spring", "power": 7}]}}},
      {"template": "Pad"},
      {"name": "Aim", "components": [{"type": "Launcher", "spring": "LeftPad/Coil"}]}
    ]
  })");
  LoadReport report;
  GameObject* level = Instantiate("Level", nullptr, report);
  ASSERT_NE(level, nullptr);
  // Calling front() on an empty list would be undefined, but gtest evaluates the streamed text
  // only when the check fails, and then there is an issue to show.
  EXPECT_TRUE(report.issues().empty()) << report.issues().front().ToString();

  GameObject* left = Child(level, "LeftPad");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->transform().localPosition(), Vec3(-1, 0, 0));
  ASSERT_EQ(left->GetComponents<Spring>().size(), 1u) << "an entry of a type the template has overrides it";
  EXPECT_FLOAT_EQ(left->GetComponent<Spring>()->power, 3);
  EXPECT_FLOAT_EQ(left->GetComponent<Spring>()->powerAtAwake, 3) << "Awake sees the override, not the nested value";
  // A component reports the name of its object, so it follows the rename.
  EXPECT_EQ(left->GetComponent<Spring>()->name(), "LeftPad");

  GameObject* coil = Child(level, "LeftPad/Coil");
  ASSERT_NE(coil, nullptr);
  EXPECT_FLOAT_EQ(coil->GetComponent<Spring>()->power, 7);
  EXPECT_EQ(coil->transform().localScale(), Vec3(1, 2, 1));

  GameObject* plain = Child(level, "Pad");
  ASSERT_NE(plain, nullptr) << "a nested template keeps its own root name unless the node renames it";
  EXPECT_FLOAT_EQ(plain->GetComponent<Spring>()->power, 1);
  EXPECT_FLOAT_EQ(Child(level, "Pad/Coil")->GetComponent<Spring>()->power, 5);

  Launcher* aim = Child(level, "Aim")->GetComponent<Launcher>();
  EXPECT_EQ(aim->spring.Get(), coil->GetComponent<Spring>());
  // The Launcher saw 7 and not the nested 5, so overrides deep in the tree were applied before it
  // woke.
  EXPECT_FLOAT_EQ(aim->springPowerAtAwake, 7);
  // Two copies of Pad with two Springs each make four. A higher count would mean that something
  // woke twice, for instance once when nested and again with the level.
  EXPECT_EQ(Spring::awakeCount, 4);
}

TEST_F(TemplateTest, ACppRecipeIsAdjustedByJsonAndCanBeNestedInJson) {
  // A recipe has two parts: a function that builds the tree in C++, and JSON that is applied to
  // the result in the same form as a nested node's changes.
  TemplateRegistry::Register(
      "Bumper",
      [](Transform* parent) {
        // The recipe must build under the parent it is given and return its root, since the JSON
        // is applied to that object.
        GameObject* root = GameObject::Create("Bumper", parent);
        root->AddComponent<Spring>()->power = 1;
        GameObject::Create("Cap", &root->transform());
        return root;
      },
      json::parse(
          R"({"components": [{"type": "Spring", "power": 4}], "overrides": {"Cap": {"position": [0, 3, 0]}}})"));
  // Bumper has no Launcher, so this entry adds one where a Spring entry would have changed the
  // existing one. Its "." resolves to the root, whose Spring comes from the recipe.
  RegisterJson("BigBumper", R"({"template": "Bumper", "name": "BigBumper", "scale": [3, 3, 3],
                                "components": [{"type": "Launcher", "spring": "."}]})");

  GameObject* bumper = Instantiate("Bumper");
  ASSERT_NE(bumper, nullptr);
  EXPECT_FLOAT_EQ(bumper->GetComponent<Spring>()->powerAtAwake, 4) << "the C++ default is overridden before Awake";
  EXPECT_EQ(Child(bumper, "Cap")->transform().localPosition(), Vec3(0, 3, 0));

  GameObject* big = Instantiate("BigBumper");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->name(), "BigBumper");
  EXPECT_EQ(big->transform().localScale(), Vec3(3));
  // The node says nothing about the Spring, so the recipe's own JSON still holds: 1 in C++, then
  // 4.
  EXPECT_FLOAT_EQ(big->GetComponent<Spring>()->power, 4);
  EXPECT_EQ(big->GetComponent<Launcher>()->spring.Get(), big->GetComponent<Spring>());
}

// One broken template and the single issue it should raise. The pointer is the JSON path of the
// bad part and must match in full, while message need only be contained in the reported text.
struct MistakeCase {
  const char* name;
  const char* templateJson;
  const char* pointer;
  const char* message;
  LoadSeverity severity;
};

TEST_F(TemplateTest, DesignerMistakesAreReportedAtTheirPointerAndTheRestStillBuilds) {
  // Needed by two cases: the misspelled "Pda" is matched against it, and the "Lid" override is
  // applied to it.
  RegisterJson("Pad", R"({"components": [{"type": "Spring"}]})");
  // Each entry holds exactly one mistake, because the loop expects one issue. Unknown property and
  // field names are warnings; values, types and paths that cannot be used are errors. A new case
  // needs a pointer to the bad part itself, such as "/components/0/type" for a bad type but
  // "/components/0" when the type is missing.
  const MistakeCase cases[] = {
      {"unknown component type",
       R"({"children": [{"name": "A", "components": [{"type": "Sprnig"}, {"type": "Marker"}]}]})",
       "/children/0/components/0/type", "unknown component type \"Sprnig\" (did you mean \"Spring\"?)",
       LoadSeverity::Error},
      {"component entry without a type", R"({"components": [{"power": 2}]})", "/components/0",
       "a component entry needs \"type\"", LoadSeverity::Error},
      {"unknown nested template", R"({"children": [{"name": "A"}, {"template": "Pda"}]})", "/children/1/template",
       "unknown template \"Pda\" (did you mean \"Pad\"?)", LoadSeverity::Error},
      {"path to nothing",
       R"({"components": [{"type": "Launcher", "spring": "Frame/Pda"}], "children": [{"name": "Frame"}]})",
       "/components/0/spring", "no object at \"Frame/Pda\" below the template root", LoadSeverity::Error},
      {"path to an object without the component",
       R"({"components": [{"type": "Launcher", "spring": "A"}], "children": [{"name": "A"}]})", "/components/0/spring",
       "\"A\" has no Spring", LoadSeverity::Error},
      {"mistyped property", R"({"positon": [1, 2, 3]})", "/positon", "did you mean \"position\"?",
       LoadSeverity::Warning},
      {"mistyped field", R"({"components": [{"type": "Spring", "powr": 2}]})", "/components/0/powr",
       "did you mean \"power\"?", LoadSeverity::Warning},
      {"field on a type without fields", R"({"components": [{"type": "Marker", "size": 2}]})", "/components/0/size",
       "unknown field \"size\"", LoadSeverity::Warning},
      {"layer out of range", R"({"layer": 40})", "/layer", "expected a layer in [0, 31], got 40", LoadSeverity::Error},
      {"override of a missing child", R"({"template": "Pad", "overrides": {"Lid": {"active": false}}})",
       "/overrides/Lid", "no object at \"Lid\"", LoadSeverity::Error},
      {"children not a list", R"({"children": {"name": "A"}})", "/children", "expected an array of object nodes",
       LoadSeverity::Error},
  };
  for (const MistakeCase& c : cases) {
    // Adds the case name to failure output, since the checks below are the same lines for every
    // case.
    SCOPED_TRACE(c.name);
    RegisterJson("Broken", c.templateJson);
    // A fresh report per case keeps the count of one at the end of the loop meaningful.
    LoadReport report;
    GameObject* root = Instantiate("Broken", nullptr, report);
    // An ASSERT leaves the whole test, so a failure here also skips the cases after it; the EXPECT
    // checks let the loop go on.
    ASSERT_NE(root, nullptr) << "a mistake costs the bad part, not the whole template";
    const LoadIssue* issue = At(report, c.pointer);
    ASSERT_NE(issue, nullptr) << (report.issues().empty() ? "no issue" : report.issues().front().ToString());
    EXPECT_EQ(issue->file, "Broken.json");
    EXPECT_EQ(issue->severity, c.severity);
    EXPECT_NE(issue->message.find(c.message), std::string::npos) << issue->message;
    EXPECT_EQ(report.issues().size(), 1u) << "one mistake, one message";
  }
}

TEST_F(TemplateTest, TheRestOfATreeSurvivesABadBranch) {
  RegisterJson("Broken", R"({"children": [
    {"name": "A", "components": [{"type": "Nope"}, {"type": "Spring", "power": 2}]},
    {"template": "Missing"},
    {"name": "C"}
  ]})");
  LoadReport report;
  GameObject* root = Instantiate("Broken", nullptr, report);
  ASSERT_NE(root, nullptr);
  // One error for the type "Nope" and one for the template "Missing".
  EXPECT_EQ(report.errorCount(), 2);
  // A and C remain. The node with the missing template leaves no empty object in its place.
  ASSERT_EQ(root->transform().childCount(), 2);
  // The bad entry comes before the Spring in the same list, so reading must carry on past it.
  EXPECT_FLOAT_EQ(Child(root, "A")->GetComponent<Spring>()->power, 2);
  EXPECT_NE(Child(root, "C"), nullptr);
}

TEST_F(TemplateTest, AnUnknownTemplateGivesNullAndAClearError) {
  RegisterJson("Trampoline", kTrampoline);
  std::vector<LogLine> lines;
  // This Instantiate call takes no report, so its problems go to the log and are caught there.
  int id = Log::AddListener([&](const LogLine& l) { lines.push_back(l); });
  GameObject* made = Instantiate("Trampolin");
  // Removed before the first ASSERT, which could return early and leave a listener holding a
  // reference to the dead lines vector.
  Log::RemoveListener(id);
  EXPECT_EQ(made, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_NE(lines[0].text.find("unknown template \"Trampolin\" (did you mean \"Trampoline\"?)"), std::string::npos)
      << lines[0].text;
  // The failed call must not leave a half-built root in the world.
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(TemplateTest, ATemplateCycleIsCutWithAnError) {
  // B is not registered yet, which is fine: nested names are looked up when a template is built,
  // not when it is registered.
  RegisterJson("A", R"({"name": "A", "children": [{"template": "B"}]})");
  RegisterJson("B", R"({"name": "B", "children": [{"template": "A"}]})");
  LoadReport report;
  GameObject* a = Instantiate("A", nullptr, report);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(Child(a, "B"), nullptr);
  // The cut falls where A would start again inside itself. B is kept and just lacks that child.
  EXPECT_EQ(Child(a, "B/A"), nullptr);
  EXPECT_TRUE(report.Mentions("template cycle: A -> B -> A")) << report.issues().front().ToString();
}

TEST_F(TemplateTest, ATemplateThatIncludesItselfBuildsOnceWithAnError) {
  // The template nests itself one level down, under a plain node. Inner is not a template, so it
  // does not appear in the reported chain "Loop -> Loop".
  RegisterJson("Loop", R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"template": "Loop"}]}]})");
  LoadReport report;
  GameObject* loop = Instantiate("Loop", nullptr, report);
  ASSERT_NE(loop, nullptr);
  EXPECT_NE(Child(loop, "Inner"), nullptr);
  EXPECT_EQ(Child(loop, "Inner")->transform().childCount(), 0);
  EXPECT_TRUE(report.Mentions("template cycle: Loop -> Loop")) << report.issues().front().ToString();
  EXPECT_EQ(report.errorCount(), 1);
}

// One per world, as the play flow's controller is.
struct Director : Component {};

TEST_F(TemplateTest, ASecondComponentOfAOnePerWorldTypeIsLeftOutWithAnError) {
  // The rule belongs to the registration, not to the Director type, which is an ordinary
  // component.
  ComponentRegistry::Register<Director>("Director", ComponentRegistry::Instances::OnePerWorld);
  RegisterJson("Scene", R"({"name": "Scene", "children": [{"name": "Game", "components": [{"type": "Director"}]}]})");
  // A map that nests the whole scene, built while the scene runs: its copy of the director would start
  // another level from inside the level, without end.
  RegisterJson("Map", R"({"name": "Map", "children": [{"template": "Scene", "name": "Nested"},
                                                      {"name": "Also", "components": [{"type": "Director"}]}]})");
  LoadReport first;
  GameObject* scene = Instantiate("Scene", nullptr, first);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(first.ok());
  LoadReport report;
  GameObject* map = Instantiate("Map", nullptr, report);
  ASSERT_NE(map, nullptr);
  // Counted over the whole world, so it covers Scene and both places in Map.
  EXPECT_EQ(FindObjectsOfType<Director>(true).size(), 1u);
  ASSERT_NE(Child(map, "Nested/Game"), nullptr) << "the rest of the nested copy is built";
  // Only the component is left out; its object "Game" stays, as the check above shows.
  EXPECT_EQ(Child(map, "Nested/Game")->GetComponent<Director>(), nullptr);
  // One error for the Director in the nested Scene and one for the Director on "Also". Both are
  // refused because of the one in the first Scene, which the message names by its path.
  EXPECT_EQ(report.errorCount(), 2);
  EXPECT_TRUE(report.Mentions("a Director already runs (on \"Scene/Game\") and a world holds only one"))
      << report.issues().front().ToString();
  // Once the first is gone, a copy may run again; a type registered again keeps the rule.
  ComponentRegistry::Register<Director>("Director");
  // Destroyed at once, so that the Instantiate that follows finds no Director in the world.
  DestroyImmediate(scene);
  DestroyImmediate(map);
  LoadReport again;
  ASSERT_NE(Instantiate("Scene", nullptr, again), nullptr);
  EXPECT_TRUE(again.ok());
  EXPECT_EQ(FindObjectsOfType<Director>(true).size(), 1u);
  // Only this test registers Director, so it also takes it out of the static registry.
  ComponentRegistry::Unregister("Director");
}

TEST_F(TemplateTest, TemplatesLoadByNameFromAFolderOfFiles) {
  // Level1 names Ring without its folder: a template found in a subfolder is registered under its
  // file name alone.
  Write("levels/Level1.json", R"({"name": "Level1", "children": [{"template": "Ring"}]})");
  Write("levels/parts/Ring.json", R"(// designers may comment their files
    {"name": "Ring", "components": [{"type": "Spring", "power": 6}]})");
  Write("levels/Broken.json", "{\"name\": \"Broken\",\n \"children\": [}");
  Write("levels/notes.txt", "not a template");
  // Three JSON files count and the text file does not. Broken is among them, so bad JSON does not
  // stop a file from being registered; its error comes when it is built.
  EXPECT_EQ(TemplateRegistry::RegisterDirectory(root() / "levels"), 3);
  EXPECT_EQ(TemplateRegistry::Names(), (std::vector<std::string>{"Broken", "Level1", "Ring"}));

  GameObject* level = Instantiate("Level1");
  ASSERT_NE(level, nullptr);
  EXPECT_FLOAT_EQ(Child(level, "Ring")->GetComponent<Spring>()->power, 6);

  LoadReport report;
  // Unlike a mistake within valid JSON, a file that cannot be parsed gives no object at all.
  EXPECT_EQ(Instantiate("Broken", nullptr, report), nullptr);
  ASSERT_EQ(report.errorCount(), 1);
  EXPECT_EQ(report.issues()[0].file, (root() / "levels" / "Broken.json").string());
  // The second line is a space, "children" in quotes, a colon, a space and "[" at column 14, so
  // the stray "}" is at column 15.
  EXPECT_NE(report.issues()[0].message.find("bad JSON at line 2, column 15"), std::string::npos)
      << report.issues()[0].message;

  // A designer fixes the file while the game runs.
  Write("levels/parts/Ring.json", R"({"name": "Ring", "components": [{"type": "Spring", "power": 8}]})");
  // Reload reads the file again under the same registration, so the next copy has 8 where the
  // earlier one had 6.
  TemplateRegistry::Find("Ring")->Reload();
  EXPECT_FLOAT_EQ(Instantiate("Ring")->GetComponent<Spring>()->power, 8);
}

TEST_F(TemplateTest, ValidatingEveryTemplateReportsProblemsAndWakesNothing) {
  RegisterJson("Trampoline", kTrampoline);
  // A string where a number belongs: the template parses, and the fault shows only when its fields
  // are read.
  RegisterJson("Broken", R"({"components": [{"type": "Spring", "power": "high"}]})");
  LoadReport report;
  EXPECT_FALSE(TemplateRegistry::ValidateAll(report));
  // The intact Trampoline adds nothing, so the one error comes from Broken.
  ASSERT_EQ(report.errorCount(), 1);
  EXPECT_EQ(report.issues()[0].pointer, "/components/0/power");
  // Trampoline has a Spring on an active object, so building it in the ordinary way would have
  // raised this count.
  EXPECT_EQ(Spring::awakeCount, 0);
  // The count is taken after a step, so objects whose removal waits for the frame to run are gone
  // by then.
  Step();
  EXPECT_EQ(engine.world().objectCount(), 0u) << "the check leaves no objects behind";
}

TEST_F(TemplateTest, AComponentAddedFromJsonToALiveObjectWakesWithItsFields) {
  GameObject* g = GameObject::Create("Live");
  LoadReport report;
  // The object is already live, so the fields must be read before the new component wakes. The
  // transform in the context is the root that reference paths would start from.
  Component* c = ComponentRegistry::AddFromJson(*g, json::parse(R"({"type": "Spring", "power": 9})"),
                                                LoadContext(report, "inline", &g->transform()));
  ASSERT_NE(c, nullptr);
  // The cast holds because "Spring" is registered for exactly this type. Had Awake run on adding,
  // it would have recorded the default 1.
  EXPECT_FLOAT_EQ(static_cast<Spring*>(c)->powerAtAwake, 9);
  // A misspelled type adds nothing and returns null, with the suggestion in the report.
  EXPECT_EQ(ComponentRegistry::AddFromJson(*g, json::parse(R"({"type": "Spirng"})"), LoadContext(report, "inline")),
            nullptr);
  EXPECT_TRUE(report.Mentions("did you mean \"Spring\"?"));
}

TEST_F(TemplateTest, ComponentsWriteBackWithPathsRelativeToTheirRoot) {
  RegisterJson("Trampoline", kTrampoline);
  GameObject* root = Instantiate("Trampoline");
  ASSERT_NE(root, nullptr);
  const Launcher* launcher = root->GetComponent<Launcher>();
  // Looks the type up from a component held by its base, the reverse of finding it by the name in
  // a file.
  const ComponentType* type = ComponentRegistry::FindFor(*launcher);
  ASSERT_NE(type, nullptr);
  // The result equals the entry in kTrampoline, so a written component can be loaded again. The
  // root in the context turns references back into paths, with the root itself as ".".
  // springPowerAtAwake is missing because Describe does not list it.
  json written = type->ToJson(*launcher, WriteContext{&root->transform()});
  EXPECT_EQ(written,
            json::parse(R"({"type": "Launcher", "spring": "Frame/Pad", "targets": [".", "Frame"], "aim": "Frame"})"));
  EXPECT_EQ(type->ToJson(*launcher)["spring"], nullptr) << "without a root there is nothing to be relative to";
}

TEST_F(TemplateTest, CopyingALiveTreeCopiesDesignerFieldsAndRemapsReferences) {
  RegisterJson("Trampoline", kTrampoline);
  GameObject* original = Instantiate("Trampoline");
  ASSERT_NE(original, nullptr);
  Spring* spring = Child(original, "Frame/Pad")->GetComponent<Spring>();
  // Power and position are changed after loading, so a copy rebuilt from the template would show
  // 2.5 and (1, 2, 3) instead.
  spring->power = 9;
  original->transform().SetLocalPosition(Vec3(5, 0, 0));
  // With no registered type there is no field list to copy by, so this component should be dropped
  // and logged.
  original->AddComponent<Unlisted>();

  std::vector<LogLine> lines;
  int id = Log::AddListener([&](const LogLine& l) { lines.push_back(l); });
  GameObject* copy = Instantiate(original);
  // As above, the listener goes before any ASSERT can return while it still refers to lines.
  Log::RemoveListener(id);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->transform().localPosition(), Vec3(5, 0, 0));
  EXPECT_EQ(copy->tag, "Bouncy");
  Spring* copied = Child(copy, "Frame/Pad")->GetComponent<Spring>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, spring);
  EXPECT_FLOAT_EQ(copied->power, 9);
  // The original recorded 2.5 when it woke, so 9 shows that the copy ran its own Awake after its
  // fields were filled.
  EXPECT_FLOAT_EQ(copied->powerAtAwake, 9);
  EXPECT_EQ(copy->GetComponent<Launcher>()->spring.Get(), copied) << "references point into the copy";
  // The object's active state and the component's enabled state are both copied, though neither is
  // in a Describe.
  EXPECT_FALSE(Child(copy, "Spare")->activeSelf());
  EXPECT_FALSE(Child(copy, "Spare")->GetComponent<Spring>()->enabled());
  EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
  // One line for the Unlisted component and none for the rest of the tree.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("Unlisted is not registered"), std::string::npos) << lines[0].text;
}

}  // namespace
}  // namespace engine::test
