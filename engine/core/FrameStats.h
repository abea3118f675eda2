#pragma once
// Where a frame's time goes: the engine times each stage of its frame (and the window its swap) while stats
// are on, and the summary gives each stage's median and 95th percentile over the run. It also notes when
// the first frame of the run and of each scene loaded reached the screen (wall-clock time, so a script that
// noted when it started the program can tell how long start-up took). A run with stats off never reads the
// clock.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameStats {
 public:
  /// The timed parts of a frame, in frame order; Frame is the whole frame including the swap.
  enum class Stage { Input, FixedSteps, Physics, Update, Routines, Tweens, LateUpdate, Render, Swap, Frame, Count };
  static constexpr int kStageCount = static_cast<int>(Stage::Count);

  /// Median and 95th percentile of one stage over the recorded frames, in milliseconds.
  struct Summary {
    double median = 0;
    double p95 = 0;
    double max = 0;
  };

  /// The stage's name in the stats file ("input", "fixedSteps", "physics", ...).
  static std::string_view Name(Stage stage);

  /// Starts the row of a new frame (closing the previous one).
  void BeginFrame();
  /// Adds `seconds` (>= 0) to a stage of the current frame; a stage timed twice in a frame adds up.
  void Add(Stage stage, double seconds);
  /// Frames recorded so far.
  int64_t frames() const;
  /// The stage's figures over every recorded frame (zeros before the first frame).
  Summary Summarize(Stage stage) const;
  /// A scene finished loading: its first frame is the next one.
  void NoteSceneLoaded(std::string_view name);
  /// The current frame is on the screen (or, headless, done); a later call for the same frame wins.
  void FrameShown();
  /// When the first frame reached the screen, seconds since the Unix epoch (0 before it did).
  double firstFrameShown() const { return firstFrameShown_; }
  /// The first frame of a loaded scene: its number and when it reached the screen (Unix seconds; 0 until then).
  struct SceneFrame {
    std::string name;
    int64_t frame = 0;  // 1-based frame number of its first frame
    double shown = 0;
  };
  /// Every scene loaded since stats began, in load order.
  const std::vector<SceneFrame>& scenes() const { return scenes_; }

  /// Writes the summary of every stage as JSON to `file`; false, with a logged line, when it cannot.
  bool Write(const std::filesystem::path& file) const;

  /// Times a scope into a stage; does nothing when `stats` is null.
  class Scope {
   public:
    Scope(FrameStats* stats, Stage stage) : stats_(stats), stage_(stage) {
      if (stats_) start_ = std::chrono::steady_clock::now();
    }
    ~Scope() {
      if (stats_) stats_->Add(stage_, std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameStats* stats_;
    Stage stage_;
    std::chrono::steady_clock::time_point start_;
  };

 private:
  // Milliseconds per frame and stage; the last row is the frame in progress.
  std::array<std::vector<float>, kStageCount> samples_;
  bool open_ = false;
  double firstFrameShown_ = 0;
  std::vector<SceneFrame> scenes_;
};

}  // namespace engine
