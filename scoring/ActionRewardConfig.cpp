#include "scoring/ActionRewardConfig.h"

namespace {

// The last entry of the table stably sorted by require whose require is at most `value`: the highest
// require reached, and of equal requires the one later in the list. One pass, no sorted copy, and an
// entry or value that is NaN simply never qualifies.
template <class Entry, class Value>
std::optional<Entry> BestReached(const std::vector<Entry>& table, Value value) {
  const Entry* best = nullptr;
  for (const Entry& e : table) {
    if (!(e.require <= value)) continue;
    if (best == nullptr || e.require >= best->require) best = &e;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

}  // namespace

void ActionRewardConfig::JumpActionEntry::Describe(engine::FieldList<JumpActionEntry>& f) {
  f.Add("result", &JumpActionEntry::result)
      .Add("require", &JumpActionEntry::require)
      .Add("reward", &JumpActionEntry::reward);
}

void ActionRewardConfig::FlipActionEntry::Describe(engine::FieldList<FlipActionEntry>& f) {
  f.Add("result", &FlipActionEntry::result).Add("require", &FlipActionEntry::require);
}

void ActionRewardConfig::FlipInstantEntry::Describe(engine::FieldList<FlipInstantEntry>& f) {
  f.Add("range", &FlipInstantEntry::range)
      .Add("expressions", &FlipInstantEntry::expressions)
      .Add("color", &FlipInstantEntry::color);
}

void ActionRewardConfig::Describe(engine::FieldList<ActionRewardConfig>& f) {
  f.Add("jumpActions", &ActionRewardConfig::jumpActions)
      .Add("flipActions", &ActionRewardConfig::flipActions)
      .Add("flipInstants", &ActionRewardConfig::flipInstants);
}

std::optional<ActionRewardConfig::JumpActionEntry> ActionRewardConfig::GetJumpEntry(float tapValue) const {
  return BestReached(jumpActions, tapValue);
}

std::optional<ActionRewardConfig::FlipActionEntry> ActionRewardConfig::GetFlipEntry(int flips, const Level&) const {
  return BestReached(flipActions, static_cast<int32_t>(flips));
}

std::vector<ActionRewardConfig::FlipInstantEntry> ActionRewardConfig::GetFlipInstantEntries(int flips) const {
  std::vector<FlipInstantEntry> out;
  for (const FlipInstantEntry& e : flipInstants) {
    if (e.range.Min() <= flips && flips <= e.range.Max()) out.push_back(e);
  }
  if (!out.empty()) return out;

  // A count past every range still cheers, with every lower entry's words.
  for (const FlipInstantEntry& e : flipInstants) {
    if (e.range.Min() <= flips) out.push_back(e);
  }
  if (!out.empty()) return out;

  // Below every range: the entry that starts highest, so the notice is never blank.
  const FlipInstantEntry* highest = nullptr;
  for (const FlipInstantEntry& e : flipInstants) {
    if (highest == nullptr || e.range.Min() > highest->range.Min()) highest = &e;
  }
  if (highest != nullptr) out.push_back(*highest);
  return out;
}
