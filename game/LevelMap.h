#pragma once
// A level's geometry: the environment, the track with its jump devices in running order, the start
// point of the run, the anchor of the stack and the map's theme.

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "game/LevelObject.h"
#include "game/MapTheme.h"

class StackConfigItem;
class TrackObject;

class LevelMap : public LevelObject {
 public:
  using Theme = MapTheme;

  /// Parent of the environment objects; at local position zero.
  engine::Ref<engine::Transform> envParent;
  /// Parent of the track objects; at local position zero.
  engine::Ref<engine::Transform> trackParent;
  /// Dust templates for a cheerleader hitting or sliding on the ground.
  std::string groundDustThumpFX;
  std::string groundDustSlideFX;
  /// Where each cheerleader is spawned (map space).
  engine::Vec3 localStart{0, 0, 0};
  /// Anchor of the stack's slot grid (map space).
  engine::Vec3 localStackNearest{0, 0, 35};
  /// Keep the hand-ordered trackObjects instead of collecting them.
  bool retainTrackObjects = false;
  /// The jump devices along the track, in running order.
  std::vector<engine::Ref<TrackObject>> trackObjects;
  Theme theme = Theme::RunTrack;
  /// Designer notes.
  std::string comments;

  /// Where the run ends and the flip phase starts: localStart plus the rig's run distance ahead.
  engine::Vec3 localFlipStart() const;
  /// Every active LevelObject below the map (not the map itself) by the z of its own local position,
  /// computed once for the map's life.
  const std::vector<engine::Ref<LevelObject>>& allObjects();
  /// Hands the map's root to every object and calls their OnSpawned, in allObjects order.
  void OnSpawned() override;
  /// Calls OnNewCheer on every object, in allObjects order.
  void OnNewCheer() override;
  /// The formation's slot count.
  int GetMaxStackCount(const StackConfigItem& stackConfig) const;
  /// World position of slot `stackIndex` of the formation.
  engine::Vec3 GetStackPosition(const StackConfigItem& stackConfig, int stackIndex) const;
  /// The track object after `obj`, or null when obj is the last or not on the track.
  TrackObject* GetNextTrackObject(const TrackObject* obj) const;
  /// Designer tool: collects the track objects under trackParent by local z (unless retained).
  void RefreshObjects();
  /// Designer tool: logs the map's name when envParent or trackParent is off local zero. True when logged.
  bool FindProblem() const;

  static void Describe(engine::FieldList<LevelMap>& f);

 private:
  bool allObjectsCached_ = false;
  std::vector<engine::Ref<LevelObject>> allObjects_;
};
