#pragma once
// Editor and save visibility flags of an object (the values stored engines use for them).

#include <cstdint>

namespace engine {

enum HideFlags : uint32_t {
  kHideNone = 0,
  kHideInHierarchy = 1,
  kHideInInspector = 2,
  kDontSaveInEditor = 4,
  kNotEditable = 8,
  kDontSaveInBuild = 16,
  kDontUnloadUnusedAsset = 32,
  kDontSave = 52,
  kHideAndDontSave = 61,
};

}  // namespace engine
