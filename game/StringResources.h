#pragma once
// Texts of the fall-result banner, and the hint that says why she fell when her contacts show it.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

/// What the fallen cheerleader's contacts tell, gathered by the level (the catalogue knows no cheerleader).
struct FallFacts {
  /// 0-based index of the level played.
  int levelIndex = 0;
  /// A trampoline was touched with her head.
  bool headOnTrampoline = false;
  /// She crashed into the stack.
  bool crashed = false;
  /// The last device she touched was a swing bar she passed without grabbing it.
  bool missedSwingBar = false;
};

class StringResources : public engine::DataAsset<StringResources> {
 public:
  static constexpr const char* kAssetName = "StringResources";

  /// One is picked at random when no special hint applies.
  std::vector<std::string> loseExpressions;

  static constexpr const char* kHeadHint = "Don't hit your head!";
  static constexpr const char* kFeetHint = "Land with your feet";
  static constexpr const char* kSwingHint = "Grab swing with your hands";

  /// The hint her contacts call for, or none (no level or cheerleader, or no rule that applies). Early
  /// levels always get the hint that applies; later ones now and then (15 %, 10 %, 10 %), so it stays news.
  /// `swingGuideEasyLevel` is GameConfig's.
  static std::optional<std::string> GetSpecialExpresions(const std::optional<FallFacts>& facts,
                                                         int swingGuideEasyLevel);

  static void Describe(engine::FieldList<StringResources>& f) {
    f.Add("loseExpressions", &StringResources::loseExpressions);
  }
};
