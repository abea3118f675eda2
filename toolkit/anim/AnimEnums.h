/*
 * Pairs enum values with the text that stands for them in data, for the enum fields that Mover,
 * Roller and Spinner list in their Describe functions. The sources of those components include
 * this header for that reason.
 */
#pragma once
// Designer names of the enums the animation components store.

#include "engine/assets/EnumNames.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Ease.h"
#include "toolkit/anim/Mover.h"

// An Ease value left out of this list has no name here, so a value added to the enum needs a pair
// too.
BW_ENUM_NAMES(engine::Ease, {engine::Ease::Linear, "Linear"}, {engine::Ease::InSine, "InSine"},
              {engine::Ease::OutSine, "OutSine"}, {engine::Ease::InOutSine, "InOutSine"},
              {engine::Ease::InQuad, "InQuad"}, {engine::Ease::OutQuad, "OutQuad"},
              {engine::Ease::InOutQuad, "InOutQuad"}, {engine::Ease::InCubic, "InCubic"},
              {engine::Ease::OutCubic, "OutCubic"}, {engine::Ease::InOutCubic, "InOutCubic"},
              {engine::Ease::InBack, "InBack"}, {engine::Ease::OutBack, "OutBack"},
              {engine::Ease::InOutBack, "InOutBack"}, {engine::Ease::OutElastic, "OutElastic"},
              {engine::Ease::OutBounce, "OutBounce"});
BW_ENUM_NAMES(QuorvinExtra::Mover::TimeMode, {QuorvinExtra::Mover::TimeMode::SpeedBased, "SpeedBased"},
              {QuorvinExtra::Mover::TimeMode::TimeBased, "TimeBased"});
BW_ENUM_NAMES(QuorvinExtra::Mover::SpeedSpace, {QuorvinExtra::Mover::SpeedSpace::Local, "Local"},
              {QuorvinExtra::Mover::SpeedSpace::World, "World"});
// Used by Spinner's space field. Mover's speedSpace has its own pair, Local and World, so Self is
// not a name there.
BW_ENUM_NAMES(engine::Space, {engine::Space::World, "World"}, {engine::Space::Self, "Self"});
