#pragma once
// A pyramid of stack icons: rows of 1, 2, ... n icons with the widest row at the bottom. Icons light up
// in order, the widest row first, as cheerleaders are stacked.
//
//   "stackUI": { "row": { ...a row node with a horizontal layout... }, "icon": { ...node with Bg, Img... } }

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class StackIcon : public engine::Component {
 public:
  /// The empty slot (child "Bg") and the stacked cheerleader on it (child "Img").
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Image> img;

  void Awake() override { FindParts(); }
  /// Lights the icon (its image shows) or empties it.
  void Set(bool on);
  /// Whether the icon is lit.
  bool on() const;

 private:
  void FindParts();
};

class StackRow : public engine::Component {
 public:
  /// The node built for each icon (given by the pyramid).
  nlohmann::json iconTemplate;
  /// The icons, in the order they light up.
  std::vector<engine::Ref<StackIcon>> icons;

  /// Rebuilds the row with `count` icons.
  void Setup(int count);
};

class StackUI : public engine::Component {
 public:
  /// Layout fields: row and icon, the nodes the pyramid builds its rows and icons from.
  static void Describe(engine::FieldList<StackUI>& f) {
    f.Add("row", &StackUI::rowTemplate).Add("icon", &StackUI::iconTemplate);
  }
  nlohmann::json rowTemplate;
  nlohmann::json iconTemplate;
  /// The rows, widest first.
  std::vector<engine::Ref<StackRow>> rows;

  /// Rebuilds the pyramid with rows of 1 to `row0Count` icons, the widest at the bottom.
  void Setup(int row0Count);
  /// Lights the first `stackedCount` icons, the widest row first.
  void SetStacked(int stackedCount);
};
