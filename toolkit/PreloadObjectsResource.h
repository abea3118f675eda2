#pragma once
// Templates instantiated once at the start of a run, after the first scene has loaded (objects every
// scene expects to exist, such as pools or managers).

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace QuorvinExtra {

class PreloadObjectsResource : public engine::DataAsset<PreloadObjectsResource> {
 public:
  static constexpr const char* kAssetName = "PreloadObjects";

  /// Kept in the data; start-up does not consult it.
  bool isOn = true;
  /// Names of the templates to instantiate, in order.
  std::vector<std::string> preloadObjects;

  /// Instantiates every listed template at the root of the active scene, in order, logging
  /// "Preloading {0} objects". A missing asset or an empty list does nothing. Returns the copies built.
  static int OnAfterSceneLoadRuntimeMethod();

  static void Describe(engine::FieldList<PreloadObjectsResource>& f);
};

}  // namespace QuorvinExtra
