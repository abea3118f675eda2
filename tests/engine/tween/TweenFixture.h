#pragma once
// A fresh engine per test with a tween-friendly toolbox: a plain float to tween, a journal of callbacks and
// the warnings the tween module logged.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {

class TweenFixture : public CoreFixture {
 protected:
  TweenFixture() {
    logId_ = Log::AddListener([this](const LogLine& line) {
      if (line.level != LogLevel::Info) warnings.push_back(line.text);
    });
  }
  ~TweenFixture() override { Log::RemoveListener(logId_); }

  /// Runs whole frames of 1/60 s covering `seconds`.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

  /// A tween of `value` to `end`.
  Tween ValueTo(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  /// Appends "what" to the journal, for callbacks.
  TweenCallback Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }

  float value = 0;
  std::vector<std::string> warnings;

 private:
  int logId_ = 0;
};

}  // namespace engine::test
