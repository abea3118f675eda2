#include "ui/DebugUI.h"

#include <algorithm>
#include <charconv>

#include "game/GameController.h"

namespace {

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
  for (MedalType medal : {MedalType::Gold, MedalType::Silver, MedalType::Bronze, MedalType::None}) {
    BindOperation(std::string("Win") + MedalTypeName(medal),
                  [medal] { WithController([medal](GameController& gc) { gc.DebugStack(medal); }); });
  }
}

int DebugUI::LevelIndexFromInput(const std::string& typed) {
  int n = 0;
  const char* first = typed.data();
  const char* last = first + typed.size();
  if (std::from_chars(first, last, n).ec != std::errc()) n = 0;
  return std::max(0, n - 1);
}
