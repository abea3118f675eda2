#pragma once
// A haptics backend for tests: records the kinds played and whether the engine was prepared or released.

#include <vector>

#include "services/Haptics.h"

namespace services::test {

struct RecordingHaptics : QuorvinExtra::Haptics {
  void Prepare() override {
    prepared = true;
    ++prepares;
  }
  void Release() override {
    prepared = false;
    ++releases;
  }
  void Play(QuorvinExtra::HapticType kind) override { played.push_back(kind); }

  std::vector<QuorvinExtra::HapticType> played;
  bool prepared = false;
  int prepares = 0;
  int releases = 0;
};

}  // namespace services::test
