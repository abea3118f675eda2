#pragma once
// The look of a level map; consecutive levels of one theme form a zone.

#include "engine/assets/EnumNames.h"

enum class MapTheme {
  RunTrack = 0,
  Plain = 1,
  Farm = 2,
  City = 3,
  Snow = 4,
  Dessert = 5,
  Beach = 6,
  Cave = 7,
  Bonus = 8
};

BW_ENUM_NAMES(MapTheme, {MapTheme::RunTrack, "RunTrack"}, {MapTheme::Plain, "Plain"}, {MapTheme::Farm, "Farm"},
              {MapTheme::City, "City"}, {MapTheme::Snow, "Snow"}, {MapTheme::Dessert, "Dessert"},
              {MapTheme::Beach, "Beach"}, {MapTheme::Cave, "Cave"}, {MapTheme::Bonus, "Bonus"});
