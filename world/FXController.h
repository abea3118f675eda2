#pragma once
// Scene singleton the level's effects are found through; it has no operations of its own yet.

#include "toolkit/SingletonMono.h"

class FXController : public QuorvinExtra::SingletonMono<FXController> {};
