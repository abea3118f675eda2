#pragma once
// How a level counts: a normal level of the progression or a bonus level. Kept apart from Level so the
// scoring rules can name it without the catalogue.

#include "engine/assets/EnumNames.h"

enum class LevelType { Normal = 0, Bonus = 1 };

BW_ENUM_NAMES(LevelType, {LevelType::Normal, "Normal"}, {LevelType::Bonus, "Bonus"});
