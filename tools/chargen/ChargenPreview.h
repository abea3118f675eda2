#pragma once
// A look at the generated cheerleader without the game: her four poses and a run frame side by side, a
// close-up of her face and a character sheet (front, side, back, mid-flip, landed, crashed), rendered
// offscreen to PNG files. For eyeballing a table change before committing.

#include <filesystem>

namespace chargen {

class ChargenPreview {
 public:
  /// Renders `<stem>.png` (the line-up), `<stem>-face.png` and `<stem>-back.png` (close-ups) and
  /// `<stem>-sheet.png` next to `png`; false on failure.
  static bool Render(const std::filesystem::path& png);
};

}  // namespace chargen
