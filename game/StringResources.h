#pragma once
// Texts of the fall-result banner.

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

class StringResources : public engine::DataAsset<StringResources> {
 public:
  static constexpr const char* kAssetName = "StringResources";

  /// One is picked at random when no special hint applies.
  std::vector<std::string> loseExpressions;

  static void Describe(engine::FieldList<StringResources>& f) {
    f.Add("loseExpressions", &StringResources::loseExpressions);
  }
};
