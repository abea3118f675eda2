#pragma once
// The live level's flip objectives with their coin rewards, as the pre-play view and the objective popup
// show them: a level label, and per medal the flips it needs and the coins it pays.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "scoring/MedalType.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/TextSetter_TMP.h"

class LevelQuestDrawer : public engine::Component {
 public:
  /// One medal's line: its wording ("3 flips") and its coins.
  struct Entry {
    /// The medal this line stands for.
    MedalType result = MedalType::None;
    /// The flips wording (the entry's child "Desc").
    engine::Ref<QuorvinExtra::TextSetter> desc;
    /// The coins (the entry's child "Coin"); may be absent.
    engine::Ref<QuorvinExtra::TextSetter_TMP> coin;

    /// Puts `text` in desc and, when there is one, `coins` in coin.
    void SetDescription(const std::string& text, int coins);
  };

  /// The level label (child "Level"); may be absent.
  engine::Ref<QuorvinExtra::TextSetter> level;
  /// The bronze, silver and gold lines (children "Bronze", "Silver", "Gold").
  Entry bronzeEntry{MedalType::Bronze, {}, {}};
  Entry silverEntry{MedalType::Silver, {}, {}};
  Entry goldenEntry{MedalType::Gold, {}, {}};

  /// Finds the parts.
  void Awake() override;
  /// Fills the label and the three lines from the live level; nothing without one, and the lines keep their
  /// texts for a level without objectives.
  void UpdateInfo();

  /// The flips wording: "1 flip", "3 flips".
  static std::string FlipsText(int flips);

 private:
  void FindParts();
  bool partsFound_ = false;
};
