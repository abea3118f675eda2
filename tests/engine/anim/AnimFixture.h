#pragma once
// A fresh engine, a private assets folder and a small rig per test:
//   Rig / Hips / Spine / Neck, and Rig / Hips / Leg.
// Clips installed in the library are dropped after each test so tests cannot see each other's clips.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "tests/engine/assets/AssetFixture.h"

namespace engine::test {

class AnimFixture : public AssetFixture {
 protected:
  AnimFixture() {
    rig = GameObject::Create("Rig");
    hips = GameObject::Create("Hips", &rig->transform());
    spine = GameObject::Create("Spine", &hips->transform());
    neck = GameObject::Create("Neck", &spine->transform());
    leg = GameObject::Create("Leg", &hips->transform());
    listener_ = Log::AddListener([this](const LogLine& line) {
      if (line.level != LogLevel::Info) problems.push_back(line.text);
    });
  }
  ~AnimFixture() override { Log::RemoveListener(listener_); }

  /// Runs `n` frames of `dt` seconds.
  void StepFor(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  /// Warnings and errors logged whose text contains `fragment`.
  int ProblemsMentioning(const std::string& fragment) const {
    int n = 0;
    for (const std::string& p : problems) n += p.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }

  /// Degrees between two rotations.
  static float AngleBetween(const Quat& a, const Quat& b) { return math::Angle(a, b); }

  GameObject* rig = nullptr;
  GameObject* hips = nullptr;
  GameObject* spine = nullptr;
  GameObject* neck = nullptr;
  GameObject* leg = nullptr;
  std::vector<std::string> problems;

 private:
  int listener_ = 0;
};

}  // namespace engine::test
