/*
 * Connects the test panel's buttons to the current GameController and reads the level number typed
 * into its field. The constructor binds the operations by name; each looks up the controller and
 * the field when it is pressed, so the panel may exist before either does.
 */
#include "ui/DebugUI.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/GameController.h"
#include "ui/ScreenParts.h"

namespace {

// Runs `f` on the current controller; without one the button does nothing.
template <class F>
void WithController(F f) {
  if (GameController* gc = GameController::Current()) f(*gc);
}

}  // namespace

DebugUI::DebugUI() {
  BindOperation("Close", [this] { gameObject().SetActive(false); });
  BindOperation("Play", [this] {
    const int index = LevelIndexFromInput(playLevelInput ? playLevelInput->text : std::string());
    WithController([index](GameController& gc) { gc.DebugPlay(index); });
  });
  BindOperation("PlayBonus", [] { WithController([](GameController& gc) { gc.DebugPlayBonus(); }); });
  BindOperation("Replay", [] { WithController([](GameController& gc) { gc.DebugReplay(); }); });
  BindOperation("LevelMinus", [this] { StepLevel(-1); });
  BindOperation("LevelPlus", [this] { StepLevel(+1); });
  // The medal is captured by value because the handlers run long after this loop has ended.
  for (MedalType medal : {MedalType::Gold, MedalType::Silver, MedalType::Bronze, MedalType::None}) {
    BindOperation(std::string("Win") + MedalTypeName(medal),
                  [medal] { WithController([medal](GameController& gc) { gc.DebugStack(medal); }); });
  }
}

void DebugUI::Awake() { screen_parts::Find(*this, "Window/Rows/LevelRow/LevelField/Input", playLevelInput); }

void DebugUI::StepLevel(int delta) {
  engine::Text* field = playLevelInput.Get();
  if (!field) return;
  int n = 1;
  const std::string& typed = field->text;
  const std::from_chars_result read = std::from_chars(typed.data(), typed.data() + typed.size(), n);
  // A number followed by other text counts as none, so both checks are needed. From an empty
  // field, plus gives 2 and minus stays at 1.
  if (read.ec != std::errc() || read.ptr != typed.data() + typed.size()) n = 1;
  field->text = std::to_string(std::clamp(n + delta, 1, kMaxLevelNumber));
}

int DebugUI::LevelIndexFromInput(const std::string& typed) {
  // Spaces around the number are a typing habit; anything else in the field makes it no number at all, so
  // "12abc" is refused rather than read as 12.
  const size_t begin = typed.find_first_not_of(" \t");
  const size_t end = typed.find_last_not_of(" \t");
  // A blank field gives the first level without a warning; this must come before the offsets are
  // used.
  if (begin == std::string::npos) return 0;
  int n = 0;
  const char* first = typed.data() + begin;
  const char* last = typed.data() + end + 1;
  const std::from_chars_result read = std::from_chars(first, last, n);
  if (read.ec != std::errc() || read.ptr != last) {
    engine::Log::Warning("DebugUI: \"" + typed + "\" is not a level number; the first level plays");
    return 0;
  }
  // Typed 5 gives index 4; 0 and -3 both give 0.
  return std::max(0, n - 1);
}
