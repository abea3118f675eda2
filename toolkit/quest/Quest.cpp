/*
 * Works out a quest's numbers and texts on request from its blueprint step. Params picks the step,
 * Requirement and Reward read it, and Fill puts both into the templates, so a changed paramIndex
 * shows at the next call.
 */
#include "toolkit/quest/Quest.h"

#include <algorithm>

#include "toolkit/IncrementValue.h"

namespace QuorvinExtra {
namespace {

void ReplaceAll(std::string& text, const std::string& marker, const std::string& value) {
  // Searching resumes after the inserted value, so a value containing the marker cannot loop
  // forever.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
}

}  // namespace

const QuestParams* Quest::Params() const {
  // An empty list must leave here, since clamp needs last to be at least 0. With three steps,
  // index 5 gives step 2 and -1 gives step 0.
  if (!connectedBlueprint || connectedBlueprint->paramList.empty()) return nullptr;
  const int last = static_cast<int>(connectedBlueprint->paramList.size()) - 1;
  return &connectedBlueprint->paramList[static_cast<size_t>(std::clamp(paramIndex, 0, last))];
}

float Quest::Requirement() const { return Params() ? Params()->requirement : 0.0f; }
float Quest::Reward() const { return Params() ? Params()->reward : 0.0f; }

std::string Quest::Fill(const std::string& text) const {
  std::string out = text;
  ReplaceAll(out, "<req>", DefaultFloatText(Requirement()));
  ReplaceAll(out, "<rew>", DefaultFloatText(Reward()));
  return out;
}

std::string Quest::Title() const { return connectedBlueprint ? Fill(connectedBlueprint->title) : std::string(); }
std::string Quest::Description() const {
  return connectedBlueprint ? Fill(connectedBlueprint->description) : std::string();
}

}  // namespace QuorvinExtra
