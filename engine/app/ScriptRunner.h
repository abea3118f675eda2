#pragma once
// Plays a HeadlessScript on an engine at a fixed 60 frames per second: taps, holds and keys go through the
// touch layer exactly as a window's events would, presses touch a UI element's centre, calls run named
// commands, dates set the local clock.

#include <string>
#include <vector>

#include "engine/app/HeadlessScript.h"

namespace engine {

class Engine;

class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, HeadlessScript script);

  /// Runs until the script's end (or the game quits). Steps that cannot be done are noted in errors().
  void Run();
  /// For a loop of the caller's own (a window): seeds the random source and sets the script's date.
  void Begin();
  /// Before each frame of such a loop: releases and steps that are due.
  void ApplyDue();
  /// True once the script's time is over.
  bool Finished() const;
  /// Problems met while playing ("at 4.00 s: press: no UI element named \"Shop\"").
  const std::vector<std::string>& errors() const { return errors_; }
  /// Frames run.
  int64_t frames() const { return frames_; }

 private:
  struct Release {
    double at;      // game time; a tap releases in the next frame
    int64_t frame;  // released before the frame with this number at the earliest
    bool key;
    Vec2 position;
  };
  void Apply(const ScriptStep& step);
  void ApplyReleases();
  void Fail(const ScriptStep& step, const std::string& message);

  Engine& engine_;
  HeadlessScript script_;
  size_t next_ = 0;
  std::vector<Release> releases_;
  std::vector<std::string> errors_;
  int64_t frames_ = 0;
};

}  // namespace engine
