/*
 * Keeps one growing list of milliseconds per stage and turns the lists into medians, 95th
 * percentiles and maxima for a JSON file. BeginFrame appends a zero to each list, so they stay
 * equally long and one index means the same frame in all of them; Add then accumulates into the
 * last entry. A scene note holds the number of a frame yet to begin, and FrameShown fills in its
 * time once the row count reaches that number.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::string_view FrameStats::Name(Stage stage) {
  switch (stage) {
    case Stage::Input: return "input";
    case Stage::FixedSteps: return "fixedSteps";
    case Stage::Physics: return "physics";
    case Stage::Update: return "update";
    case Stage::Routines: return "routines";
    case Stage::Tweens: return "tweens";
    case Stage::LateUpdate: return "lateUpdate";
    case Stage::Render: return "render";
    case Stage::Swap: return "swap";
    case Stage::Frame: return "frame";
    case Stage::Count: break;
  }
  return "?";
}

void FrameStats::BeginFrame() {
  // A stage that is not timed during a frame keeps this zero, and Summarize counts it as a 0 ms
  // sample.
  for (std::vector<float>& s : samples_) s.push_back(0);
  open_ = true;
}

void FrameStats::Add(Stage stage, double seconds) {
  const int i = static_cast<int>(stage);
  if (i < 0 || i >= kStageCount) return;
  // A time that arrives before the first BeginFrame opens a row itself, because back() on an empty
  // list is undefined.
  if (!open_) BeginFrame();
  samples_[static_cast<size_t>(i)].back() += static_cast<float>(std::max(0.0, seconds) * 1000.0);
}

namespace {
double UnixNow() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }
}  // namespace

// With three rows recorded, the scene is tied to frame 4; its shown time stays 0 until FrameShown
// runs during that frame.
void FrameStats::NoteSceneLoaded(std::string_view name) { scenes_.push_back({std::string(name), frames() + 1, 0}); }

void FrameStats::FrameShown() {
  const int64_t frame = frames();
  if (frame == 0) return;
  const double now = UnixNow();
  if (frame == 1) firstFrameShown_ = now;
  for (SceneFrame& s : scenes_) {
    if (s.frame == frame) s.shown = now;
  }
}

int64_t FrameStats::frames() const { return static_cast<int64_t>(samples_[0].size()); }

FrameStats::Summary FrameStats::Summarize(Stage stage) const {
  const int i = static_cast<int>(stage);
  if (i < 0 || i >= kStageCount || samples_[static_cast<size_t>(i)].empty()) return {};
  std::vector<float> sorted = samples_[static_cast<size_t>(i)];
  std::sort(sorted.begin(), sorted.end());
  // Linear interpolation between the closest ranks, so the median of an even count is the mean of the middle two.
  auto at = [&](double q) {
    // For samples 1, 2, 3, 4 the median has rank 1.5 and gives 2.5, while p95 has rank 2.85 and
    // gives 3.85.
    const double rank = q * static_cast<double>(sorted.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(rank));
    const size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (rank - static_cast<double>(lo));
  };
  return {at(0.5), at(0.95), sorted.back()};
}

bool FrameStats::Write(const std::filesystem::path& file) const {
  std::string text = "{\n  \"frames\": " + std::to_string(frames()) + ",\n  \"unit\": \"ms\",\n  \"stages\": {\n";
  for (int i = 0; i < kStageCount; ++i) {
    const Summary s = Summarize(static_cast<Stage>(i));
    char line[160];
    std::snprintf(line, sizeof line, "    \"%s\": {\"median\": %.4f, \"p95\": %.4f, \"max\": %.4f}%s\n",
                  std::string(Name(static_cast<Stage>(i))).c_str(), s.median, s.p95, s.max,
                  i + 1 < kStageCount ? "," : "");
    text += line;
  }
  text += "  },\n";
  char line[200];
  std::snprintf(line, sizeof line, "  \"firstFrameShown\": %.6f,\n  \"scenes\": [", firstFrameShown_);
  text += line;
  for (size_t i = 0; i < scenes_.size(); ++i) {
    std::snprintf(line, sizeof line, "%s\n    {\"name\": \"%s\", \"frame\": %lld, \"shown\": %.6f}", i ? "," : "",
                  scenes_[i].name.c_str(), static_cast<long long>(scenes_[i].frame), scenes_[i].shown);
    text += line;
  }
  text += scenes_.empty() ? "]\n}\n" : "\n  ]\n}\n";
  std::FILE* f = std::fopen(file.string().c_str(), "w");
  const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The fclose test comes first so that an opened file is closed even after a short write. Its
  // result counts because buffered text may fail to reach the file only at that point.
  if ((f && std::fclose(f) != 0) || !written) {
    Log::Error("Stats: cannot write " + file.string() + "; the frame times are lost");
    return false;
  }
  return true;
}

}  // namespace engine
