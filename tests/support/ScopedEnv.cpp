/*
 * Swaps the value of one environment variable and puts the earlier state back at the end.
 */
#include "tests/support/ScopedEnv.h"

#include <cstdlib>

namespace support {

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  // Copied before Apply, because setenv may invalidate getenv's pointer. A variable that was unset
  // leaves old_ empty and is unset again.
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  Apply(value);
}

ScopedEnv::~ScopedEnv() { Apply(old_); }

void ScopedEnv::Apply(const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name_.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

}  // namespace support
