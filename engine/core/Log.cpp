#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  size_t cap = 200000;
  int nextListener = 1;
  std::map<int, Log::Listener> listeners;
};

LogState& State() {
  static LogState s;
  return s;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  LogLine line{level, std::string(text)};
  if (s.echo) {
    FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(out, "%s%s\n", prefix, line.text.c_str());
    std::fflush(out);
  }
  if (s.cap == 0 || s.lines.size() < s.cap) s.lines.push_back(line);
  // Copy: a listener may remove itself.
  auto listeners = s.listeners;
  for (auto& [id, fn] : listeners) fn(line);
}

const std::vector<LogLine>& Log::RunLog() { return State().lines; }
void Log::ClearRunLog() { State().lines.clear(); }
void Log::SetConsoleEcho(bool on) { State().echo = on; }
void Log::SetRunLogCap(size_t maxLines) { State().cap = maxLines; }

int Log::AddListener(Listener listener) {
  LogState& s = State();
  int id = s.nextListener++;
  s.listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) { State().listeners.erase(id); }

}  // namespace engine
