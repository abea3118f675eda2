#pragma once
// One map theme's look: the sky colour (also the fog colour), how far the fog reaches, the colours of its
// ground and of the run-up lane, and the scenery template that lines the track with the theme's props.

#include <optional>
#include <string>

#include "engine/assets/FieldList.h"
#include "engine/math/Types.h"
#include "game/MapTheme.h"

struct EnvironmentEntry {
  /// The map theme these settings belong to.
  MapTheme theme = MapTheme::RunTrack;
  /// Sky and fog colour with no dim (RGBA 0..1).
  engine::Color skyColor = engine::Color::Cyan();
  /// Distance from the camera where the fog begins, metres (>= 0).
  float fogStart = 25.0f;
  /// Distance from the camera where the fog is complete, metres (> fogStart).
  float fogEnd = 90.0f;
  /// Template of the theme's props beside the track (decoration only, no colliders), built into the
  /// map's environment at the level start; empty for none.
  std::string scenery;
  /// The floor she runs and lands on (the map's "Ground"), as the theme paints it; unset keeps the map's.
  std::optional<engine::Color> groundColor;
  /// The run-up strips on the floor (the map's environment objects named "Lane..."); unset keeps the map's.
  std::optional<engine::Color> laneColor;

  /// Designer fields: "theme", "skyColor", "fogStart", "fogEnd", "scenery", "groundColor", "laneColor".
  static void Describe(engine::FieldList<EnvironmentEntry>& f);
};
