#pragma once
// Reads what the desktop analytics back ends wrote: one parsed JSON value per line of
// analytics-<backend>.jsonl in a data directory (an empty array when the file does not exist).

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/AnalyticsData.h"

namespace services::test {

/// Every line of `dir`/analytics-`backend`.jsonl, parsed (a damaged line becomes a discarded value); empty
/// when there is no file.
inline std::vector<QuorvinExtra::AnalyticsData> ReadSink(const std::filesystem::path& dir, const std::string& backend) {
  std::vector<QuorvinExtra::AnalyticsData> lines;
  std::ifstream in(dir / ("analytics-" + backend + ".jsonl"));
  for (std::string line; std::getline(in, line);)
    lines.push_back(QuorvinExtra::AnalyticsData::parse(line, nullptr, false));
  return lines;
}

}  // namespace services::test
