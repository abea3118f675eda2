/*
 * Plays JSON scripts against a real engine and checks what reaches the touch layer, the UI, the
 * keys and the clock, then checks the parser by itself. A script goes through
 * HeadlessScript::FromJson, which gives either a script or a list of errors, and ScriptRunner::Run
 * plays it frame by frame. Mistakes found while playing are collected in errors() instead of
 * ending the run. Commands and UI elements have to exist before Run is called, because steps look
 * them up by name.
 */
#include "engine/app/HeadlessScript.h"
#include "engine/app/ScriptCommands.h"
#include "engine/app/ScriptRunner.h"
#include "engine/input/KeyState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// A script that fails to parse marks the test as failed, and an empty script is returned so the
// caller can carry on. EXPECT is used because gtest's ASSERT macros cannot stand in a function
// that returns a value.
HeadlessScript Parse(const char* text) {
  std::vector<std::string> errors;
  auto s = HeadlessScript::FromJson(nlohmann::json::parse(text), "script.json", errors);
  EXPECT_TRUE(s.has_value()) << (errors.empty() ? "" : errors.front());
  return s.value_or(HeadlessScript{});
}

class ScriptRunnerTest : public UiFixture {
 protected:
  // The "date" entries of a script change what LocalClock::Now() gives, so the clock is put back
  // for the tests that follow.
  ~ScriptRunnerTest() override { LocalClock::UseSystem(); }
  // Frame numbers at which finger 0 went down and up.
  void Watch() {
    // Storing frame numbers instead of seconds lets the tests compare times exactly, without
    // rounding.
    touch().fingerDown.Add([this](const Finger&) { downs.push_back(Time::frameCount()); });
    touch().fingerUp.Add([this](const Finger&) { ups.push_back(Time::frameCount()); });
  }
  std::vector<int64_t> downs, ups;
};

TEST_F(ScriptRunnerTest, TapsAndHoldsReachTheTouchLayerAtTheirTimes) {
  Watch();
  ScriptRunner runner(engine,
                      Parse(R"({"steps": [{"at": 0.5, "tap": [10, 10]}, {"at": 1.0, "hold": [10, 10], "for": 0.5}]})"));
  runner.Run();
  EXPECT_TRUE(runner.errors().empty());
  // 0.5 s is reached after frame 30; the tap's finger lifts one frame later; the hold lasts 30 frames.
  EXPECT_EQ(downs, (std::vector<int64_t>{31, 61}));
  EXPECT_EQ(ups, (std::vector<int64_t>{32, 91}));
  // The last finger lifts on frame 91, so this asks the run to go on for at least five more frames
  // after the final action.
  EXPECT_GE(runner.frames(), 96);
}

// The first two steps succeed and the last two name things that do not exist. The failure at 0.5 s
// must not stop the step at 0.6 s, so both problems are expected, in the order of their times.
TEST_F(ScriptRunnerTest, PressTouchesAButtonByNameAndCallRunsACommand) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = Element("PlayButton", &canvas->transform(), {0.5f, 0.2f}, {0.5f, 0.5f}, {300, 120});
  rt->gameObject().AddComponent<Image>();
  int clicks = 0, calls = 0;
  rt->gameObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  ScriptCommands::Register("OnContinuePressed", [&] { ++calls; });
  ScriptRunner runner(engine,
                      Parse(R"({"steps": [{"at": 0.2, "press": "PlayButton"}, {"at": 0.4, "call": "OnContinuePressed"},
                                                 {"at": 0.5, "press": "Missing"}, {"at": 0.6, "call": "Nope"}]})"));
  runner.Run();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(calls, 1);
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(runner.errors().size(), 2u);
  EXPECT_EQ(runner.errors()[0], "at 0.50 s: press: no UI element named \"Missing\" is on screen");
  EXPECT_EQ(runner.errors()[1], "at 0.60 s: call: no command named \"Nope\"");
}

TEST_F(ScriptRunnerTest, PressFindsAButtonWhereItIsWhenFramesDoNotLayTheUiOut) {
  // With both switched off, no frame works out where the button is, so the press step has to get
  // an up-to-date rectangle by itself.
  ui().SetKeepDrawList(false);
  ui().SetLayoutEachFrame(false);
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = Element("PlayButton", &canvas->transform(), {0.5f, 0.2f}, {0.5f, 0.5f}, {300, 120});
  rt->gameObject().AddComponent<Image>();
  int clicks = 0;
  rt->gameObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  // Never laid out before the first press; moved away from where the first press met it before the second.
  ScriptCommands::Register("MoveUp", [&] { rt->anchoredPosition = {0, 200}; });
  // The command at 0.4 s moves the button between two presses, so a position remembered from 0.2 s
  // would make the second press miss and leave clicks at 1.
  ScriptRunner runner(engine, Parse(R"({"steps": [{"at": 0.2, "press": "PlayButton"}, {"at": 0.4, "call": "MoveUp"},
                                                  {"at": 0.6, "press": "PlayButton"}]})"));
  runner.Run();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptRunnerTest, KeysAndDatesFollowTheScript) {
  std::vector<bool> held;
  struct KeyWatcher : Component {
    // Points at the test's local vector, which therefore has to outlive the frames that Run plays.
    std::vector<bool>* out = nullptr;
    // Adds one sample per update, so the number of true entries is the number of frames the key
    // was down.
    void Update() override { out->push_back(engine::Engine::Current().Service<TouchInput>().KeyHeld(kKeySpace)); }
  };
  GameObject::Create("w")->AddComponent<KeyWatcher>()->out = &held;
  ScriptRunner runner(engine,
                      Parse(R"({"date": "2026-12-23T09:00:00", "steps": [{"at": 0.1, "key": "space", "for": 0.1},
                                                                               {"at": 0.3, "date": "2026-12-24"}]})"));
  runner.Run();
  int heldFrames = 0;
  for (bool h : held) heldFrames += h ? 1 : 0;
  // 0.1 s at 60 frames a second is 6 frames.
  EXPECT_EQ(heldFrames, 6);
  // The script starts on the 23rd, so 24 shows that the date step at 0.3 s took effect.
  EXPECT_EQ(LocalClock::Now().day, 24);
}

TEST_F(ScriptRunnerTest, CommandsBelongToTheEngineThatRegisteredThem) {
  int calls = 0;
  ScriptCommands::Register("Go", [&] { ++calls; });
  {
    // While this second engine lives it is the current one, so the static ScriptCommands calls see
    // its empty table and not the fixture's.
    Engine fresh;
    EXPECT_TRUE(ScriptCommands::Names().empty());
    EXPECT_FALSE(ScriptCommands::Invoke("Go"));
    ScriptCommands::Register("Other", [] {});
  }
  // With the inner engine gone, the outer table is back as it was: "Other" went with its engine
  // and "Go" is still there.
  EXPECT_EQ(ScriptCommands::Names(), std::vector<std::string>{"Go"});
  EXPECT_TRUE(ScriptCommands::Invoke("Go"));
  EXPECT_EQ(calls, 1);
}

TEST(HeadlessScriptTest, MistakesAreReportedWithTheirPointersAndNothingRuns) {
  std::vector<std::string> errors;
  auto s = HeadlessScript::FromJson(nlohmann::json::parse(R"({"seconds": "long", "steps": [{"at": -1, "tap": [1, 2]},
      {"at": 1, "hold": [1, 2]}, {"at": 2, "jump": true}, {"at": 3, "date": "tomorrow"}], "speed": 2})"),
                                    "s.json", errors);
  EXPECT_FALSE(s.has_value());
  // All problems are gathered in one pass, with those of the top level before those of the steps.
  // Step 2 gives two entries, since an unknown field leaves it with no action as well. Fields
  // reported as ignored still stand in a script that is refused as a whole.
  const std::vector<std::string> expected = {
      "s.json at /seconds: expected a number, got a string (\"long\")",
      "s.json at /speed: unknown field \"speed\" ignored (did you mean \"seed\"?)",
      "s.json at /steps/0/at: expected a number not below 0, got a number (-1)",
      "s.json at /steps/1/for: a hold needs \"for\": the seconds the finger stays down",
      "s.json at /steps/2/jump: unknown field \"jump\" ignored (known: at, tap, hold, key, press, call, date, for)",
      "s.json at /steps/2: no action: use tap, hold, key, press, call or date",
      "s.json at /steps/3/date: expected a date \"YYYY-MM-DD\" or \"YYYY-MM-DDTHH:MM:SS\", got a string (\"tomorrow\")",
  };
  EXPECT_EQ(errors, expected);
}

TEST(HeadlessScriptTest, AStepWithTwoActionsOrABadOneIsRefused) {
  struct Case {
    const char* step;
    const char* problem;
  };
  // Each step has one mistake and must give exactly one error. A problem with a value points at
  // its field, while a missing "at" points at the step, as there is no field to name.
  const Case cases[] = {
      {R"({"at": 1, "tap": [1, 2], "call": "Go"})",
       "s at /steps/0/tap: a step has one action; this one has another already"},
      {R"({"at": 1, "key": "enter"})", "s at /steps/0/key: the only key is \"space\", got a string (\"enter\")"},
      {R"({"at": 1, "press": ""})", "s at /steps/0/press: expected a name, got a string (\"\")"},
      {R"({"at": 1, "tap": [1]})", "s at /steps/0/tap: expected a screen point [x, y] in pixels, got an array of 1"},
      {R"({"tap": [1, 2]})", "s at /steps/0: a step is an object with \"at\" (seconds) and one action"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // Wraps the step as the single entry of a script, which is why the expected pointers start
    // with /steps/0.
    auto s =
        HeadlessScript::FromJson(nlohmann::json::parse(std::string(R"({"steps": [)") + c.step + "]}"), "s", errors);
    EXPECT_FALSE(s.has_value()) << c.step;
    EXPECT_EQ(errors, std::vector<std::string>{c.problem}) << c.step;
  }
}

TEST(HeadlessScriptTest, StepsAreOrderedAndTheRunCoversTheLastOne) {
  std::vector<std::string> errors;
  auto s = HeadlessScript::FromJson(
      nlohmann::json::parse(R"({"steps": [{"at": 2, "tap": [0, 0]}, {"at": 1, "hold": [0, 0], "for": 3}]})"), "s",
      errors);
  ASSERT_TRUE(s.has_value());
  // The hold is written second but is due at 1 s, before the tap at 2 s, so it has to come first.
  EXPECT_EQ(s->steps[0].kind, ScriptStep::Kind::Hold);
  // No "seconds" is given, so the length comes from the steps. The hold ends at 1 + 3 = 4 s, later
  // than the tap at 2 s, so the end of a step counts and not just its start.
  EXPECT_GE(s->seconds, 4.0);
}

}  // namespace
}  // namespace engine::test
