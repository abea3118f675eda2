/*
 * Finds the known name a mistyped one most likely meant. Closest measures the edit distance from
 * the typed name to each candidate and keeps the nearest within a limit that grows with the name's
 * length; Hint wraps that result in text ready to append to an error message.
 */
#include "engine/assets/NameSuggestion.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Edit distance where swapping two neighbouring letters counts as one edit, the commonest typo.
size_t Distance(std::string_view a, std::string_view b) {
  // The casts matter: tolower is undefined for negative char values other than EOF.
  auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  const size_t w = b.size() + 1;
  // A flat table with w entries per row: d[i * w + j] is the cost of turning the first i letters
  // of a into the first j of b. The first row and column are pure insertions and deletions.
  std::vector<size_t> d((a.size() + 1) * w);
  for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
      size_t best = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, d[(i - 1) * w + j - 1] + cost});
      // A swap reaches back two rows and two columns, hence the guards on i and j. "psoition"
      // against "position" costs 1 here instead of 2.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
        best = std::min(best, d[(i - 2) * w + j - 2] + 1);
      }
      d[i * w + j] = best;
    }
  }
  return d[a.size() * w + b.size()];
}

}  // namespace

std::string NameSuggestion::Closest(std::string_view typed, const std::vector<std::string>& candidates) {
  // A third of the length catches swapped and dropped letters without suggesting unrelated words.
  size_t limit = std::max<size_t>(1, typed.size() / 3);
  std::string best;
  // One past the limit, so a candidate must be within it to win: "speed" allows 1 edit, "position"
  // 2.
  size_t bestDistance = limit + 1;
  for (const std::string& c : candidates) {
    size_t d = Distance(typed, c);
    // Strictly less, so the earlier candidate wins a tie.
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

std::string NameSuggestion::Hint(std::string_view typed, const std::vector<std::string>& candidates) {
  std::string best = Closest(typed, candidates);
  return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

}  // namespace engine
