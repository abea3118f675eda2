#pragma once
// The version table: how many normal levels each application version shipped with. A new version caps
// the player's progress to what that version contains.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

class VersionConfig : public engine::DataAsset<VersionConfig> {
 public:
  static constexpr const char* kAssetName = "VersionConfig";

  /// A dotted numeric version ("1.2", "1.10.3"), compared component by component.
  struct VerBase {
    std::string version;
    static void Describe(engine::FieldList<VerBase>& f) { f.Add("version", &VerBase::version); }
    /// version < v.
    bool IsSmaller(const std::string& v) const;
    /// version > v.
    bool IsBigger(const std::string& v) const;
    /// version == v (numerically: "1.02" equals "1.2").
    bool IsEqual(const std::string& v) const;
  };
  /// A version and the number of normal levels it ships with.
  struct Levels : VerBase {
    int totalLevels = 0;
    static void Describe(engine::FieldList<Levels>& f) {
      f.Inherit<VerBase>().Add("totalLevels", &Levels::totalLevels);
    }
  };

  /// Ascending version order.
  std::vector<Levels> levels;

  /// -1, 0 or 1 as a < b, a == b, a > b; none when either is not a dotted numeric version of 2 to 4
  /// components. An absent component is lower than any present one, so "1.2" < "1.2.0".
  static std::optional<int> Compare(const std::string& a, const std::string& b);
  /// The last entry, in list order, whose version is bigger than `version`; null when none is.
  const Levels* LastBiggerThan(const std::string& version) const;

  static void Describe(engine::FieldList<VersionConfig>& f) { f.Add("levels", &VersionConfig::levels); }
};
