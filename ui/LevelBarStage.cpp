#include "ui/LevelBarStage.h"

#include "engine/core/GameObject.h"
#include "ui/ScreenParts.h"

void LevelBarStage::Awake() { FindParts(); }

void LevelBarStage::FindParts() {
  // Stages are built under a bar that may be hidden, so Set can come before Awake.
  if (partsFound_) return;
  partsFound_ = true;
  screen_parts::Find(*this, "Bg", bg);
  screen_parts::Find(*this, "Done", done);
  screen_parts::Find(*this, "Current", current);
}

void LevelBarStage::Set(State state) {
  FindParts();
  state_ = state;
  if (engine::Image* d = done.Get()) d->gameObject().SetActive(state == State::Done);
  if (engine::Image* c = current.Get()) c->gameObject().SetActive(state == State::Current);
}
