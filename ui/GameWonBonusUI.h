#pragma once
// The win screen of a bonus level.

#include "ui/UIBase.h"

class GameWonBonusUI : public UIBase<GameWonBonusUI> {};
