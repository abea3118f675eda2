#pragma once
// An environment variable set (or unset) for one test, so neither a developer's own settings nor the
// test's leak into other tests.

#include <optional>
#include <string>

namespace support {

/// Sets (or, with nullopt, unsets) an environment variable for the life of the object, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv();

 private:
  void Apply(const std::optional<std::string>& value);
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace support
