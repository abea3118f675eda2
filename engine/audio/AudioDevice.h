#pragma once
// The process's one SDL_mixer output device. Opening one costs about a tenth of a second of driver probing
// and closing it sleeps for the last buffer, so it opens on first use and stays open until the process
// ends (or Close). Only the window asks for it: headless runs, tools and tests play silently. OpenSoon
// starts the probing on a thread of its own, so it overlaps whatever the game does meanwhile; every other
// call waits for that opening to finish first.

#include <string>

namespace engine {

class AudioDevice {
 public:
  /// Opens the device once (the dummy driver when no real one opens). False, with a logged line, when
  /// even the dummy driver fails; later calls return the first outcome without trying again.
  static bool Open();
  /// Starts opening the device on another thread and returns at once (nothing when already tried).
  static void OpenSoon();
  /// True while the device is open.
  static bool isOpen();
  /// Closes the device now (it opens again on the next Open); stop every sound first.
  static void Close();
  /// The SDL audio driver in use ("pulseaudio", "dummy", ...; "" when closed).
  static const std::string& driver();
};

}  // namespace engine
