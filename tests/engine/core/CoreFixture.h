#pragma once
// A fresh engine per test, stepped on a virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/support/QuietLog.h"

namespace engine::test {

class CoreFixture : public ::testing::Test {
 protected:
  /// Runs `n` frames of `dt` seconds each.
  void Step(int n = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  // Declared first: quiet from the engine's start to the end of its teardown.
  support::QuietLog quiet_;
  // Declared before the engine: components still write to it while the engine tears down.
  std::vector<std::string> journal;
  Engine engine;
};

/// Records the callbacks it receives into a shared journal, as "name:Callback".
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 protected:
  void Note(const char* what) { journal_->push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>* journal_;
};

}  // namespace engine::test
