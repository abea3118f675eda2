// Script values past what a run can mean are refused with their pointer: a seed must fit 32 bits, and no time or
// duration may lie beyond a day of play (a run that long would never end in practice).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessScript.h"

namespace engine {
namespace {

TEST(HeadlessScriptLimitsTest, SeedsAndTimesBeyondTheirRangesAreRefused) {
  const struct {
    const char* script;
    const char* error;  // "" when the script is fine
  } cases[] = {
      {R"({"seed": 4294967295})", ""},
      {R"({"seed": 4294967296})", "s.json at /seed: expected a number not above 4294967295"},
      {R"({"seed": 1e300})", "s.json at /seed: expected a number not above 4294967295"},
      {R"({"seconds": 86400})", ""},
      {R"({"seconds": 1e308})", "s.json at /seconds: expected a number not above 86400"},
      {R"({"steps": [{"at": 86400, "tap": [1, 2]}]})", ""},
      {R"({"steps": [{"at": 86400.5, "tap": [1, 2]}]})", "s.json at /steps/0/at: expected a number not above 86400"},
      {R"({"steps": [{"at": 1e308, "tap": [1, 2]}]})", "s.json at /steps/0/at: expected a number not above 86400"},
      {R"({"steps": [{"at": 1, "hold": [1, 2], "for": 1e308}]})",
       "s.json at /steps/0/for: expected a number not above 86400"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    const auto s = HeadlessScript::FromJson(nlohmann::json::parse(c.script), "s.json", errors);
    EXPECT_EQ(s.has_value(), *c.error == '\0') << c.script;
    EXPECT_EQ(errors, *c.error == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.script;
  }
}

}  // namespace
}  // namespace engine
