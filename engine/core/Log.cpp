/*
 * Sends each message to the console, the stored run log and the listeners, in that order. All
 * three share the one LogState behind State(). Only the console copy goes through ConsoleText,
 * which turns rich-text tags into terminal escapes or drops them; the stored line and the
 * listeners get the text with its tags intact. Whether escapes are used is decided per stream by
 * WantsColour, unless SetConsole has forced an answer.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace engine {
namespace {

// Settings and contents of the log. A cap of 0 means no limit, and the map keeps listeners sorted
// by id, which is also the order they were added.
struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  Log::Console console = Log::Console::Auto;
  size_t cap = 200000;
  int nextListener = 1;
  std::map<int, Log::Listener> listeners;
};

// Built on first use, so a message logged while other static objects are being constructed still
// finds a ready state.
LogState& State() {
  static LogState s;
  return s;
}

// The eight bright terminal colours, which stay readable on dark and light backgrounds alike.
struct TerminalColour {
  int r, g, b;
  int code;
};
constexpr TerminalColour kTerminalColours[] = {{128, 128, 128, 90}, {255, 0, 0, 91},    {0, 255, 0, 92},
                                               {255, 255, 0, 93},   {0, 0, 255, 94},    {255, 0, 255, 95},
                                               {0, 255, 255, 96},   {255, 255, 255, 97}};

// Compares squared RGB distances; on a tie the earlier table entry stays. For 255,128,0 red is
// 16384 away and yellow 16129, so the result is 93.
int NearestTerminalColour(int r, int g, int b) {
  int best = 97;
  long bestDistance = -1;
  for (const TerminalColour& c : kTerminalColours) {
    const long d = long(r - c.r) * (r - c.r) + long(g - c.g) * (g - c.g) + long(b - c.b) * (b - c.b);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = c.code;
    }
  }
  return best;
}

std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The terminal colour code of a <color=...> value: #RGB, #RRGGBB, #RRGGBBAA or a colour name.
std::optional<int> ColourCode(std::string_view value) {
  // Quotes are stripped only as a matching pair, so "red" in either kind of quote works and a lone
  // quote stays part of the name.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    for (char c : hex) {
      // Checking every digit first means std::stoi below cannot throw on a bad character.
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    auto byte = [&](size_t at, size_t len) {
      int v = std::stoi(std::string(hex.substr(at, len)), nullptr, 16);
      // A single digit stands for itself doubled: F is 15 * 17 = 255, the same as FF.
      return len == 1 ? v * 17 : v;
    };
    // The fourth digit of the short form, like the last two of the long one, is alpha and is
    // ignored.
    if (hex.size() == 3 || hex.size() == 4) return NearestTerminalColour(byte(0, 1), byte(1, 1), byte(2, 1));
    if (hex.size() == 6 || hex.size() == 8) return NearestTerminalColour(byte(0, 2), byte(2, 2), byte(4, 2));
    return std::nullopt;
  }
  static const std::map<std::string, int, std::less<>> kNames = {
      {"black", 90},  {"grey", 90},   {"gray", 90},      {"red", 91},     {"green", 92},   {"lime", 92},
      {"yellow", 93}, {"orange", 93}, {"blue", 94},      {"navy", 94},    {"magenta", 95}, {"purple", 95},
      {"cyan", 96},   {"aqua", 96},   {"white", 97},     {"brown", 93},   {"teal", 96},    {"olive", 93},
      {"maroon", 91}, {"silver", 97}, {"lightblue", 96}, {"darkblue", 94}};
  auto it = kNames.find(Lowered(value));
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

bool WantsColour(FILE* out) {
  const Log::Console console = State().console;
  if (console != Log::Console::Auto) return console == Log::Console::Colour;
  // Decided once per stream: the console does not turn into a terminal halfway through a run.
  auto decide = [](FILE* stream) {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    // An unset TERM does not rule colour out; a NO_COLOR that is set but empty does not either.
    if ((noColor && *noColor) || (term && std::strcmp(term, "dumb") == 0)) return false;
    return ::isatty(::fileno(stream)) == 1;
  };
  static const bool outIsTerminal = decide(stdout);
  static const bool errIsTerminal = decide(stderr);
  return out == stdout ? outIsTerminal : errIsTerminal;
}

}  // namespace

// Scans for tags from left to right. Tags it knows are removed even when colour is off, and
// anything else in angle brackets stays as text.
std::string Log::ConsoleText(std::string_view text, bool colour) {
  std::string out;
  out.reserve(text.size());
  std::vector<int> colours;  // open <color> tags, innermost last
  int bold = 0;
  bool styled = false;
  auto restyle = [&] {
    if (!colour) return;
    // Terminal styles do not nest, so each change resets everything and applies again what is
    // still open. After the closing tag in <b><color=red>x</color>, this writes a reset and then
    // bold.
    out += "\x1b[0m";
    if (bold > 0) out += "\x1b[1m";
    if (!colours.empty()) out += "\x1b[" + std::to_string(colours.back()) + "m";
    styled = bold > 0 || !colours.empty();
  };
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    const size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
    // Without a complete <...> pair ahead, the rest is plain text, as in "a < b".
    if (close == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, open - i));
    std::string_view body = text.substr(open + 1, close - open - 1);
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::string_view value;
    std::string_view name = body;
    if (size_t eq = body.find('='); eq != std::string_view::npos) {
      name = body.substr(0, eq);
      value = body.substr(eq + 1);
    }
    const std::string key = Lowered(name);
    bool taken = true;
    if (closing && !value.empty()) {
      taken = false;
    } else if (key == "color" || key == "colour") {
      if (closing) {
        if (!colours.empty()) colours.pop_back();
        restyle();
      } else if (std::optional<int> code = ColourCode(value)) {
        colours.push_back(*code);
        restyle();
      } else {
        taken = false;
      }
    } else if (key == "b" && value.empty()) {
      // Counted rather than flagged, so nested bold ends with its outermost closing tag; a surplus
      // closing tag leaves the count at 0.
      bold = closing ? std::max(0, bold - 1) : bold + 1;
      restyle();
    } else if (key == "i" && value.empty()) {
    } else if (key == "size" && (closing || !value.empty())) {
    } else {
      taken = false;
    }
    if (!taken) {
      // Not ours: the '<' is text, and the scan goes on after it.
      out += '<';
      // Resuming just after the '<' lets a real tag inside the rejected span be found: in "<<b>x"
      // the first '<' is printed and <b> still takes effect.
      i = open + 1;
      continue;
    }
    i = close + 1;
  }
  // A tag left open would otherwise carry its style into whatever the terminal prints next.
  if (colour && styled) out += "\x1b[0m";
  return out;
}

void Log::SetConsole(Console console) { State().console = console; }

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  LogLine line{level, std::string(text)};
  if (s.echo) {
    FILE* out = level == LogLevel::Info ? stdout : stderr;
    const bool colour = WantsColour(out);
    const char* prefix = level == LogLevel::Info      ? ""
                         : level == LogLevel::Warning ? (colour ? "\x1b[93mwarning:\x1b[0m " : "warning: ")
                                                      : (colour ? "\x1b[91merror:\x1b[0m " : "error: ");
    std::fprintf(out, "%s%s\n", prefix, ConsoleText(line.text, colour).c_str());
    std::fflush(out);
  }
  // Once the cap is reached the oldest lines are kept and new ones are not stored, though they are
  // still echoed and passed to listeners.
  if (s.cap == 0 || s.lines.size() < s.cap) s.lines.push_back(line);
  // Copy: a listener may remove itself.
  auto listeners = s.listeners;
  for (auto& [id, fn] : listeners) fn(line);
}

// Refers to the live list, so later writes and ClearRunLog show through it.
const std::vector<LogLine>& Log::RunLog() { return State().lines; }
void Log::ClearRunLog() { State().lines.clear(); }
void Log::SetConsoleEcho(bool on) { State().echo = on; }
// Lowering the cap below the current size removes nothing; it only stops further storing.
void Log::SetRunLogCap(size_t maxLines) { State().cap = maxLines; }

int Log::AddListener(Listener listener) {
  LogState& s = State();
  // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  int id = s.nextListener++;
  s.listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) { State().listeners.erase(id); }

}  // namespace engine
