#pragma once
// A look at the generated cheerleader without the game: her four poses and a run frame side by side, and
// a close-up of her face, rendered offscreen to PNG files. For eyeballing a table change before committing.

#include <filesystem>

namespace chargen {

class ChargenPreview {
 public:
  /// Renders `<stem>.png` (the line-up) and `<stem>-face.png` (close-up) next to `png`; false on failure.
  static bool Render(const std::filesystem::path& png);
};

}  // namespace chargen
