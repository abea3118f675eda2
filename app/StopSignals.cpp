/*
 * Records a stop signal in a flag, which a hook at the end of each frame turns into a quit request
 * and ExitCode turns into the process's exit code.
 */
#include "app/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// The one type a signal handler may portably write; volatile makes the hook read it afresh.
volatile std::sig_atomic_t caught = 0;

// A second signal while the first is being honoured means the player wants out now.
void OnStopSignal(int signal) {
  // _exit may be called from a handler, but it skips all cleanup, so unsaved values are lost.
  if (caught != 0) ::_exit(128 + signal);
  caught = signal;
}

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = &OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::Caught() { return caught; }

int StopSignals::Watch(engine::Engine& engine) {
  return engine.AddHook(engine::FrameStage::EndOfFrame, [&engine] {
    if (caught == 0 || engine.quitRequested) return;
    engine::Log::Info(std::string("Stopping on ") + (caught == SIGINT ? "SIGINT" : "SIGTERM") + " after frame " +
                      std::to_string(engine.time().frameCount));
    engine.quitRequested = true;
  });
}

int StopSignals::ExitCode(int normalCode) { return caught != 0 ? 128 + caught : normalCode; }

void StopSignals::Reset() { caught = 0; }
