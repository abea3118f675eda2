#pragma once
// Haptics on the desktop: every haptic is recorded in memory with its kind and the real time it was played
// (tests and the headless report read them), and, when a game controller that can rumble is attached, it
// rumbles with a strength and length per kind. Without a controller the haptic is only recorded.

#include <vector>

#include "services/Haptics.h"

struct _SDL_GameController;

namespace QuorvinExtra {

class DesktopHaptics : public Haptics {
 public:
  /// One haptic played.
  struct Record {
    HapticType kind;
    /// Engine::Time realtimeSinceStartup when it was played, seconds.
    double time;
  };

  /// One controller rumble: motor strengths 0..1 and a length.
  struct Rumble {
    float low;
    float high;
    unsigned durationMs;
  };
  /// The rumble a haptic kind gives.
  static Rumble RumbleFor(HapticType kind);

  DesktopHaptics();
  ~DesktopHaptics() override;

  void Prepare() override;
  void Release() override;
  void Play(HapticType kind) override;

  /// Every haptic played so far, oldest first.
  const std::vector<Record>& records() const { return records_; }
  /// Forgets the recorded haptics.
  void ClearRecords() { records_.clear(); }
  /// True between Prepare and Release.
  bool prepared() const { return prepared_; }

 private:
  _SDL_GameController* Controller();
  void CloseController();

  std::vector<Record> records_;
  bool prepared_ = false;
  bool sdlStarted_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace QuorvinExtra
