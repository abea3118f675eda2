/*
 * Gathers a map's level objects, passes spawn and new-cheerleader notifications on to them, and
 * turns map-local points into world positions. allObjects builds its list once, on first use, and
 * OnSpawned and OnNewCheer walk copies of it. RefreshObjects works apart from that: it rebuilds
 * the track list that GetNextTrackObject searches and moves the indicator lines. Both lists are
 * sorted by local z, unless the track list is retained as it was set.
 */
#include "game/LevelMap.h"

#include <algorithm>

#include "cheer/CheerRigConfig.h"
#include "engine/core/Log.h"
#include "objects/IndicatorLine.h"
#include "objects/TrackObject.h"
#include "scoring/StackConfigItem.h"

namespace {

// Stable order by the z of each object's own local position.
template <class T>
void SortByLocalZ(std::vector<T*>& list) {
  // The z is relative to each object's own parent, so objects under different parents are compared
  // without regard to where those parents stand.
  std::stable_sort(list.begin(), list.end(), [](const T* a, const T* b) {
    return a->transform().localPosition().z < b->transform().localPosition().z;
  });
}

}  // namespace

void LevelMap::Describe(engine::FieldList<LevelMap>& f) {
  f.Add("envParent", &LevelMap::envParent)
      .Add("trackParent", &LevelMap::trackParent)
      .Add("groundDustThumpFX", &LevelMap::groundDustThumpFX)
      .Add("groundDustSlideFX", &LevelMap::groundDustSlideFX)
      .Add("localStart", &LevelMap::localStart)
      .Add("localStackNearest", &LevelMap::localStackNearest)
      .Add("retainTrackObjects", &LevelMap::retainTrackObjects)
      .Add("trackObjects", &LevelMap::trackObjects)
      .Add("theme", &LevelMap::theme)
      .Add("comments", &LevelMap::comments);
}

engine::Vec3 LevelMap::localFlipStart() const {
  return localStart + engine::Vec3(0, 0, 1) * CheerRigConfig::Settings().RunDistance();
}

const std::vector<engine::Ref<LevelObject>>& LevelMap::allObjects() {
  // The flag, not an empty list, marks the search as done. Objects added or activated later are
  // not picked up.
  if (!allObjectsCached_) {
    allObjectsCached_ = true;
    std::vector<LevelObject*> found = gameObject().GetComponentsInChildren<LevelObject>(false);
    // A map is never one of its own objects, nor is a second map in its tree: each would hand the
    // notifications back to the other without end.
    std::string others;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](LevelObject* o) {
                                 // The map drops itself silently and keeps objects that are no
                                 // maps; another map falls through to be named in the error.
                                 if (o == this || !dynamic_cast<LevelMap*>(o)) return o == this;
                                 others += (others.empty() ? "\"" : ", \"") + o->gameObject().name() + "\"";
                                 return true;
                               }),
                found.end());
    if (!others.empty()) {
      engine::Log::Error("Level map \"" + gameObject().name() + "\" holds another LevelMap (on " + others +
                         "); a map has one, so the others are left out of the level");
    }
    SortByLocalZ(found);
    allObjects_.assign(found.begin(), found.end());
  }
  return allObjects_;
}

void LevelMap::OnSpawned() {
  // Copy: an object's OnSpawned may change the level under us.
  std::vector<engine::Ref<LevelObject>> objects = allObjects();
  for (auto& ref : objects) {
    if (LevelObject* o = ref.Get()) {
      // Set first, so that the object's own OnSpawned can already use the level root.
      o->levelRoot = levelRoot;
      o->OnSpawned();
    }
  }
}

void LevelMap::OnNewCheer() {
  std::vector<engine::Ref<LevelObject>> objects = allObjects();
  for (auto& ref : objects) {
    if (LevelObject* o = ref.Get()) o->OnNewCheer();
  }
}

int LevelMap::GetMaxStackCount(const StackConfigItem& stackConfig) const { return stackConfig.Count(); }

engine::Vec3 LevelMap::GetStackPosition(const StackConfigItem& stackConfig, int stackIndex) const {
  // Slot coordinates are scaled by the body size and offset from localStackNearest, all in map
  // space, before the change to world space.
  engine::Vec3 local =
      localStackNearest + CheerRigConfig::Settings().stackingBodySize * stackConfig.GetOrderedClippedCoords(stackIndex);
  return transform().TransformPoint(local);
}

TrackObject* LevelMap::GetNextTrackObject(const TrackObject* obj) const {
  for (size_t i = 0; i < trackObjects.size(); ++i) {
    // The null test keeps a null argument from matching an emptied reference in the list.
    if (trackObjects[i].Get() == obj && obj) {
      return i + 1 < trackObjects.size() ? trackObjects[i + 1].Get() : nullptr;
    }
  }
  return nullptr;
}

void LevelMap::RefreshObjects() {
  if (!retainTrackObjects) {
    std::vector<TrackObject*> found;
    // Without a track parent, the track list ends up empty.
    if (engine::Transform* parent = trackParent.Get()) {
      found = parent->gameObject().GetComponentsInChildren<TrackObject>(false);
    }
    SortByLocalZ(found);
    trackObjects.assign(found.begin(), found.end());
  }
  // Inactive lines too: the start line is hidden by the first refresh and must follow a later change of
  // localStart.
  for (IndicatorLine* line : gameObject().GetComponentsInChildren<IndicatorLine>(true)) {
    if (line->indicating == IndicatorLine::Indicating::FlipStart) {
      line->transform().SetPosition(transform().TransformPoint(localFlipStart()));
    } else if (line->indicating == IndicatorLine::Indicating::Start) {
      line->transform().SetPosition(transform().TransformPoint(localStart));
      line->gameObject().SetActive(false);
    }
  }
}

bool LevelMap::FindProblem() const {
  // Moving a parent off zero shifts its children on the map while their local z, which the sorting
  // uses, stays the same. An unset parent is no problem.
  auto offZero = [](const engine::Ref<engine::Transform>& t) { return t && t->localPosition() != engine::Vec3(0); };
  if (offZero(envParent) || offZero(trackParent)) {
    engine::Log::Info(gameObject().name());
    return true;
  }
  return false;
}
