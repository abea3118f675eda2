#pragma once
// The medal of a stacked cheerleader. The numeric values are stored in the stack checkpoint and summed
// as the stack score, so they never change.

#include "engine/assets/EnumNames.h"

enum class MedalType { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

BW_ENUM_NAMES(MedalType, {MedalType::None, "None"}, {MedalType::Bronze, "Bronze"}, {MedalType::Silver, "Silver"},
              {MedalType::Gold, "Gold"});

/// "None", "Bronze", "Silver" or "Gold"; the number as text for values outside the enum.
const char* MedalTypeName(MedalType medal);
