#include "tests/support/QuietLog.h"

#include "engine/core/Log.h"

namespace support {
namespace {

// A fixture's guard and a test's own may overlap: the console stays quiet until the last one ends.
int quietDepth = 0;

}  // namespace

QuietLog::QuietLog() {
  ++quietDepth;
  engine::Log::SetConsoleEcho(false);
}

QuietLog::~QuietLog() {
  if (--quietDepth == 0) engine::Log::SetConsoleEcho(true);
}

}  // namespace support
