/*
 * Compares lists of tags as sets, ignoring order and repeats. TagsSelector matches its list as a
 * whole, while TagsSelectorAdvanced treats each entry as a group joined with SEP_STR, splits it on
 * demand and matches when at least one group does. Both leave the comparison to MatchTagsCoup.
 * GetAllTags is separate: it asks a function that SetTagHub installs for the whole program.
 */
#include "toolkit/anim/TagsSelector.h"

#include <algorithm>

#include "toolkit/anim/AnimEnums.h"

namespace QuorvinExtra {
namespace {

bool Contains(const std::vector<std::string>& set, const std::string& tag) {
  return std::find(set.begin(), set.end(), tag) != set.end();
}

bool AllIn(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  return std::all_of(part.begin(), part.end(), [&](const std::string& t) { return Contains(whole, t); });
}

}  // namespace

void TagsSelector::Describe(engine::FieldList<TagsSelector>& f) {
  f.Add("type", &TagsSelector::type).Add("tags", &TagsSelector::tags);
}

TagsSelector::TagHub& TagsSelector::Hub() {
  // Built on first use, so SetTagHub can be called even while the globals of another source file
  // are being initialised.
  static TagHub hub;
  return hub;
}

void TagsSelector::SetTagHub(TagHub hub) { Hub() = std::move(hub); }

std::vector<std::string> TagsSelector::GetAllTags(const std::string& family) {
  const TagHub& hub = Hub();
  return hub ? hub(family) : std::vector<std::string>{};
}

bool TagsSelector::HasTag(const std::string& tag) const { return Contains(tags, tag); }

bool TagsSelector::MatchTags(const std::vector<std::string>& ts, MatchType how) const {
  // An empty selector matches nothing. Without this test it would pass LeftBroader, since an empty
  // list is contained in every other.
  return !tags.empty() && MatchTagsCoup(tags, ts, how);
}

bool TagsSelector::MatchTagsCoup(const std::vector<std::string>& ts1, const std::vector<std::string>& ts2,
                                 MatchType how) {
  // With ts1 {a} and ts2 {a, b}, Any and LeftBroader hold while LeftNarrower and Equal fail. Two
  // empty lists are Equal, yet Any fails for them.
  switch (how) {
    case MatchType::Any:
      return std::any_of(ts1.begin(), ts1.end(), [&](const std::string& t) { return Contains(ts2, t); });
    case MatchType::LeftBroader: return AllIn(ts1, ts2);
    case MatchType::LeftNarrower: return AllIn(ts2, ts1);
    case MatchType::Equal: return AllIn(ts1, ts2) && AllIn(ts2, ts1);
  }
  return false;
}

std::vector<std::string> TagsSelectorAdvanced::SplitGroup(const std::string& group) {
  std::vector<std::string> out;
  const std::string sep = SEP_STR;
  size_t from = 0;
  // After a trailing separator from equals the size, a position substr still accepts; the empty
  // piece it yields is dropped, as are those between adjacent separators.
  while (from <= group.size()) {
    const size_t at = group.find(sep, from);
    const std::string piece = group.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!piece.empty()) out.push_back(piece);
    if (at == std::string::npos) break;
    from = at + sep.size();
  }
  return out;
}

bool TagsSelectorAdvanced::MatchTags(const std::vector<std::string>& ts, MatchType how) const {
  if (tags.empty()) return false;
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& g) { return MatchTagsCoup(SplitGroup(g), ts, how); });
}

std::vector<std::vector<std::string>> TagsSelectorAdvanced::AllTagsGroups() const {
  std::vector<std::vector<std::string>> groups;
  for (const std::string& g : tags) groups.push_back(SplitGroup(g));
  return groups;
}

void TagsSelectorAdvanced::SetAllTagsGroups(const std::vector<std::vector<std::string>>& groups) {
  tags.clear();
  for (const auto& group : groups) {
    std::string joined;
    // An empty group becomes an empty string, which SplitGroup turns back into an empty group. A
    // tag must not contain SEP_STR, or it would come back as several tags.
    for (const std::string& t : group) joined += (joined.empty() ? "" : SEP_STR) + t;
    tags.push_back(joined);
  }
}

std::string TagsSelectorAdvanced::RepresentTagsGroup(const std::string& group) {
  const std::vector<std::string> parts = SplitGroup(group);
  // A group without tags places no demand under LeftBroader, where it matches any list.
  if (parts.empty()) return "*";
  std::string out;
  for (const std::string& t : parts) out += (out.empty() ? "" : ", ") + t;
  return out;
}

}  // namespace QuorvinExtra
