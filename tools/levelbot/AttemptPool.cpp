#include "tools/levelbot/AttemptPool.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tools/levelbot/ForkedResult.h"

namespace {

// The token pipe: read end, write end (both -1 without a pool).
int gTokens[2] = {-1, -1};

// An attempt played in a child: its process, the pipe its result comes back on and the batch slot it fills.
struct AttemptChild {
  pid_t pid = -1;
  int fd = -1;
  size_t slot = 0;
};

bool ForkAttempt(const AttemptPlayer::Setup& setup, size_t slot, AttemptChild& child) {
  ForkedResult forked;
  // The core is free again as soon as the result is out, before the batch's owner gets round to it.
  if (!ForkedResult::Start([&setup] { return AttemptPool::Encode(AttemptPlayer::Play(setup)); },
                           [] { AttemptPool::Give(); }, forked))
    return false;
  child.pid = forked.pid;
  child.fd = forked.fd;
  child.slot = slot;
  return true;
}

// Reads the child's result to its end and reaps it; a child that sent nothing usable gets its attempt
// played here instead (the token it held is handed back for it).
AttemptPlayer::Result Collect(const AttemptChild& child, const AttemptPlayer::Setup& setup) {
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(child.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(child.fd);
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  AttemptPlayer::Result r;
  if (AttemptPool::Decode(text, r)) return r;
  AttemptPool::Give();
  return AttemptPlayer::Play(setup);
}

}  // namespace

bool AttemptPool::Open(int jobs) {
  Close();
  if (jobs <= 1) return false;
  if (::pipe(gTokens) != 0) {
    gTokens[0] = gTokens[1] = -1;
    return false;
  }
  // Reads never wait: a process that finds no token plays its attempt itself.
  ::fcntl(gTokens[0], F_SETFL, ::fcntl(gTokens[0], F_GETFL) | O_NONBLOCK);
  for (int i = 1; i < jobs; ++i) Give();
  return true;
}

void AttemptPool::Close() {
  for (int& fd : gTokens) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

bool AttemptPool::Shared() { return gTokens[0] >= 0; }

int AttemptPool::TokenFd() { return gTokens[0]; }

bool AttemptPool::TryTake() {
  if (gTokens[0] < 0) return false;
  char token = 0;
  for (;;) {
    const ssize_t n = ::read(gTokens[0], &token, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

int AttemptPool::TakeUpTo(int n) {
  int taken = 0;
  while (taken < n && TryTake()) ++taken;
  return taken;
}

void AttemptPool::Give() {
  if (gTokens[1] < 0) return;
  ForkedResult::WriteAll(gTokens[1], "+");
}

std::vector<AttemptPlayer::Result> AttemptPool::PlayAll(const std::vector<AttemptPlayer::Setup>& setups) {
  std::vector<AttemptPlayer::Result> results(setups.size());
  std::vector<AttemptChild> children;
  size_t next = 0;
  while (next < setups.size()) {
    // Every free core gets an attempt of its own; this process plays the next one meanwhile.
    while (next + 1 < setups.size() && TryTake()) {
      AttemptChild child;
      if (!ForkAttempt(setups[next], next, child)) {
        Give();
        break;
      }
      children.push_back(child);
      ++next;
    }
    results[next] = AttemptPlayer::Play(setups[next]);
    ++next;
  }
  for (const AttemptChild& child : children) results[child.slot] = Collect(child, setups[child.slot]);
  return results;
}

std::vector<AttemptPlayer::Result> AttemptPool::PlayOnTaken(const std::vector<AttemptPlayer::Setup>& setups) {
  std::vector<AttemptPlayer::Result> results(setups.size());
  std::vector<AttemptChild> children;
  std::vector<size_t> here;
  for (size_t i = 0; i < setups.size(); ++i) {
    AttemptChild child;
    if (i > 0 && ForkAttempt(setups[i], i, child)) {
      children.push_back(child);
    } else {
      if (i > 0) Give();  // no process to spare: its token goes back and the attempt is played here
      here.push_back(i);
    }
  }
  for (size_t i : here) results[i] = AttemptPlayer::Play(setups[i]);
  for (const AttemptChild& child : children) results[child.slot] = Collect(child, setups[child.slot]);
  return results;
}

std::string AttemptPool::Encode(const AttemptPlayer::Result& r) {
  return nlohmann::json{{"outcome", r.outcome},
                        {"medal", static_cast<int>(r.medal)},
                        {"flips", r.flips},
                        {"flightsDone", r.flightsDone},
                        {"won", r.won},
                        {"problem", r.problem},
                        {"flightStarts", r.flightStarts},
                        {"gameSeconds", r.gameSeconds},
                        {"track", r.track},
                        {"lastContact", r.lastContact}}
      .dump();
}

bool AttemptPool::Decode(const std::string& text, AttemptPlayer::Result& r) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  try {
    AttemptPlayer::Result out;
    out.outcome = j.at("outcome").get<std::string>();
    const int medal = j.at("medal").get<int>();
    if (medal < static_cast<int>(MedalType::None) || medal > static_cast<int>(MedalType::Gold)) return false;
    out.medal = static_cast<MedalType>(medal);
    out.flips = j.at("flips").get<int>();
    out.flightsDone = j.at("flightsDone").get<int>();
    out.won = j.at("won").get<bool>();
    out.problem = j.at("problem").get<std::string>();
    out.flightStarts = j.at("flightStarts").get<std::vector<double>>();
    out.gameSeconds = j.at("gameSeconds").get<double>();
    out.track = j.at("track").get<std::vector<std::string>>();
    out.lastContact = j.at("lastContact").get<std::string>();
    r = std::move(out);
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}
