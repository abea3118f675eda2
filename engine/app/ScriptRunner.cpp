/*
 * Plays a script by feeding input into the engine between frames. Run calls Begin once, then
 * repeats ApplyDue and one frame until the script's time is over or the game quits. Apply carries
 * out a step and, for touches and keys, queues a Release that ApplyReleases performs in a later
 * frame. A caller with its own loop must keep the same order: Begin first, then ApplyDue before
 * each frame.
 */
#include "engine/app/ScriptRunner.h"

#include <cstdio>

#include "engine/app/HeadlessApp.h"
#include "engine/app/ScriptCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/KeyState.h"
#include "engine/input/TouchInput.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ScriptRunner::ScriptRunner(Engine& engine, HeadlessScript script) : engine_(engine), script_(std::move(script)) {}

// Notes the problem and lets the script go on; later steps still play.
void ScriptRunner::Fail(const ScriptStep& step, const std::string& message) {
  char at[32];
  std::snprintf(at, sizeof at, "at %.2f s: ", step.at);
  errors_.push_back(at + message);
  Log::Warning("Script " + errors_.back());
}

void ScriptRunner::Begin() {
  Random::Seed(script_.seed);
  if (script_.date) LocalClock::Set(*script_.date);
  // The touch layer exists from the first frame, so the first step already reaches it.
  engine_.Service<TouchInput>();
}

void ScriptRunner::ApplyDue() {
  // Releases go first, so the finger of an earlier touch is lifted before a new step puts finger 0
  // down again.
  ApplyReleases();
  // The small tolerance absorbs rounding: sixty additions of 1/60 may land just below 1.0, and a
  // step at 1.0 should not slip a frame for that.
  while (next_ < script_.steps.size() && script_.steps[next_].at <= engine_.time().time + 1e-9) {
    Apply(script_.steps[next_++]);
  }
}

bool ScriptRunner::Finished() const { return engine_.time().time >= script_.seconds - 1e-9; }

void ScriptRunner::Run() {
  Begin();
  HeadlessApp app(engine_);
  // The quit test is needed here as well: after a quit RunFrames runs nothing, so time would stand
  // still and the loop would not end.
  while (!Finished() && !engine_.quitRequested) {
    ApplyDue();
    frames_ += app.RunFrames(1);
  }
}

void ScriptRunner::ApplyReleases() {
  TouchInput& touch = engine_.Service<TouchInput>();
  const double now = engine_.time().time;
  const int64_t frame = engine_.time().frameCount;
  for (size_t i = 0; i < releases_.size();) {
    const Release& r = releases_[i];
    // Both conditions must hold. A tap made at frame count 60 is due at once but carries frame 61,
    // so the engine runs one whole frame with the finger down before it is lifted.
    if (r.at <= now + 1e-9 && frame >= r.frame) {
      if (r.key) {
        touch.InjectKey(kKeySpace, false);
      } else {
        touch.InjectFingerUp(0, r.position);
      }
      // Erasing moves the next release into slot i, so i stays; r must not be used after this.
      releases_.erase(releases_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void ScriptRunner::Apply(const ScriptStep& step) {
  TouchInput& touch = engine_.Service<TouchInput>();
  const double now = engine_.time().time;
  const int64_t nextFrame = engine_.time().frameCount + 1;
  switch (step.kind) {
    case ScriptStep::Kind::Tap:
      touch.InjectFingerDown(0, step.position);
      releases_.push_back({now, nextFrame, false, step.position});
      break;
    case ScriptStep::Kind::Hold:
      touch.InjectFingerDown(0, step.position);
      releases_.push_back({now + step.duration, nextFrame, false, step.position});
      break;
    case ScriptStep::Kind::Key:
      touch.InjectKey(kKeySpace, true);
      releases_.push_back({now + step.duration, nextFrame, true, {}});
      break;
    case ScriptStep::Kind::Press: {
      UiSystem& ui = engine_.Service<UiSystem>();
      if (!ui.laysOutEachFrame()) ui.UpdateLayout();  // where the last frame left it
      GameObject* element = ui.FindElement(step.name);
      RectTransform* rect = element ? element->GetComponent<RectTransform>() : nullptr;
      // An element that exists but has no layout yet has no usable rectangle, so it is reported
      // like a missing one.
      if (!rect || !rect->laidOut()) {
        Fail(step, "press: no UI element named \"" + step.name + "\" is on screen");
        break;
      }
      UiRect r = rect->screenRect();
      Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
      touch.InjectFingerDown(0, centre);
      releases_.push_back({now, nextFrame, false, centre});
      break;
    }
    case ScriptStep::Kind::Call:
      if (!ScriptCommands::Invoke(step.name)) Fail(step, "call: no command named \"" + step.name + "\"");
      break;
    case ScriptStep::Kind::Date: LocalClock::Set(step.date); break;
  }
}

}  // namespace engine
