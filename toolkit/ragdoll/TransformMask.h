#pragma once
// Which limbs of a hierarchy a sampled pose covers: paths below the sampled root, each switched on or off.
// A path the mask does not list is covered.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldList.h"

namespace QuorvinExtra {

struct TransformMask {
  /// One listed path.
  struct Entry {
    /// Names from the root's child down to the limb, "/"-separated.
    std::string path;
    /// False: the limb is left out of the pose.
    bool active = true;
    /// Designer fields, keyed by the member names.
    static void Describe(engine::FieldList<Entry>& f);
  };

  /// The listed paths; the first entry with a path decides for it.
  std::vector<Entry> transforms;

  /// The active flag of the first entry for `path`, or none when no entry lists it.
  std::optional<bool> Find(std::string_view path) const;

  /// Designer fields, keyed by the member names.
  static void Describe(engine::FieldList<TransformMask>& f);
};

}  // namespace QuorvinExtra
