/*
 * Saves and restores the active and coming quests as one count per list plus one text entry per
 * quest. Encode and Decode convert a single quest, while SaveList and LoadList handle a list under
 * a key prefix. LoadList then reconnects each quest by its id, because the blueprint pointer
 * itself is not stored.
 */
#include "toolkit/quest/QuestStorage.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "toolkit/IncrementValue.h"
#include "toolkit/quest/QuestResources.h"

namespace QuorvinExtra {
namespace {

template <class T>
bool ParseWhole(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Text left over counts as failure: "12x" parses as 12 but stops before the end.
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string QuestStorage::Encode(const Quest& q) {
  // The id goes in unescaped, so it must not contain ';', which Decode takes as the end of the
  // pair.
  return "bid:" + q.blueprintID + ";pid:" + std::to_string(q.paramIndex) + ";acq:" + DefaultFloatText(q.acquired);
}

Quest QuestStorage::Decode(const std::string& text) {
  Quest q;
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t semi = rest.find(';');
    std::string_view pair = rest.substr(0, semi);
    rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
    size_t colon = pair.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view key = pair.substr(0, colon), value = pair.substr(colon + 1);
    if (key == "bid") {
      q.blueprintID = std::string(value);
    } else if (key == "pid") {
      // The reset matters for "12x", where from_chars has already written 12 before the check
      // fails.
      if (!ParseWhole(value, q.paramIndex)) q.paramIndex = 0;
    } else if (key == "acq") {
      if (!ParseWhole(value, q.acquired)) q.acquired = 0;
    }
  }
  return q;
}

void QuestStorage::SaveList(const std::vector<Quest>& list, const std::string& prefix) {
  engine::PlayerPrefs::SetInt(prefix + "count", static_cast<int>(list.size()));
  // Entries beyond a shrunken list stay in the store, but LoadList stops at count.
  for (size_t i = 0; i < list.size(); ++i) engine::PlayerPrefs::SetString(prefix + std::to_string(i), Encode(list[i]));
}

std::vector<Quest> QuestStorage::LoadList(const std::string& prefix, const QuestResources* resources) {
  std::vector<Quest> list;
  const int count = engine::PlayerPrefs::GetInt(prefix + "count", 0);
  for (int i = 0; i < count; ++i) {
    Quest q = Decode(engine::PlayerPrefs::GetString(prefix + std::to_string(i), ""));
    q.connectedBlueprint = resources ? resources->FindBlueprint(q.blueprintID) : nullptr;
    // The quest stays in the list with its id, so a later save does not lose it.
    if (!q.connectedBlueprint) engine::Log::Warning("Can't find blueprint with id " + q.blueprintID);
    list.push_back(std::move(q));
  }
  return list;
}

void QuestStorage::Save() const {
  SaveList(active, kActivePrefix);
  SaveList(coming, kComingPrefix);
}

void QuestStorage::Load(const QuestResources* resources) {
  active = LoadList(kActivePrefix, resources);
  coming = LoadList(kComingPrefix, resources);
}

}  // namespace QuorvinExtra
