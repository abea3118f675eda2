/*
 * Lists the four ways to enter a level and gives each its text name.
 */
#pragma once
// How a level is entered.

#include "engine/assets/EnumNames.h"

enum class PlayType { Latest = 0, Next = 1, Restart = 2, Skip = 3 };

BW_ENUM_NAMES(PlayType, {PlayType::Latest, "Latest"}, {PlayType::Next, "Next"}, {PlayType::Restart, "Restart"},
              {PlayType::Skip, "Skip"});
