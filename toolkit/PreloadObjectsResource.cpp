#include "toolkit/PreloadObjectsResource.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {

void PreloadObjectsResource::Describe(engine::FieldList<PreloadObjectsResource>& f) {
  f.Add("isOn", &PreloadObjectsResource::isOn).Add("preloadObjects", &PreloadObjectsResource::preloadObjects);
}

int PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod() {
  // A project without preloads simply ships no asset, so a missing file is not worth a message: ask the
  // disk first instead of letting Instance() report it as an error.
  if (!IsCached(kAssetName) && !engine::Assets::HasData(kAssetName)) return 0;
  const PreloadObjectsResource* resource = Instance();
  if (!resource || resource->preloadObjects.empty()) return 0;
  SuperLog::Log("Preloading " + std::to_string(resource->preloadObjects.size()) + " objects", nullptr, "Core",
                engine::Color::Magenta());
  int built = 0;
  for (const std::string& name : resource->preloadObjects) {
    // An unknown template is logged by Instantiate; the others still load.
    if (engine::Instantiate(name, nullptr)) ++built;
  }
  return built;
}

}  // namespace QuorvinExtra
