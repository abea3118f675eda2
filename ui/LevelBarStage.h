#pragma once
// One pip of the level bar: a cheerleader the player still has to stack, the one she is on, or one done.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class LevelBarStage : public engine::Component {
 public:
  /// What the pip shows; the values are stable.
  enum class State { None = 0, Current = 1, Done = 2 };

  /// The empty pip, always shown (layout part "Bg").
  engine::Ref<engine::Image> bg;
  /// Shown once this stage is stacked (layout part "Done").
  engine::Ref<engine::Image> done;
  /// Shown while this stage is the one being played (layout part "Current").
  engine::Ref<engine::Image> current;

  /// Finds the parts the designer did not set.
  void Awake() override;
  /// Shows `done` only for Done and `current` only for Current; `bg` stays.
  void Set(State state);
  /// The state set last (None before the first Set).
  State state() const { return state_; }

 private:
  void FindParts();

  bool partsFound_ = false;
  State state_ = State::None;
};
