/*
 * Builds a list of played levels from two sources: log lines open a level and settle its result,
 * and outcome events add the cheerleaders. Both sources work on the last entry of levels_.
 * recordedCheers_ runs parallel to that entry's cheerleaders, index for index, so the two must be
 * cleared and extended together. Roots and cheerleaders are remembered as bare addresses, for
 * comparison only.
 */
#include "app/PlayRecorder.h"

#include "cheer/CheerBodypart.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameController.h"
#include "game/Level.h"

namespace {

const char* OutcomeName(LevelRoot::CheerOutcome o) {
  switch (o) {
    case LevelRoot::CheerOutcome::Stacked: return "stacked";
    case LevelRoot::CheerOutcome::Fallen: return "fallen";
    case LevelRoot::CheerOutcome::Crashed: return "crashed";
  }
  return "?";
}

// The flags and object names are written only when they apply, so a reader must take a missing key
// as false or none. The bodypart key is present even when the part is gone, then as an empty
// string.
nlohmann::json Collisions(const Cheerleader& cheer) {
  nlohmann::json list = nlohmann::json::array();
  for (const Cheerleader::CollisionHistoryData& h : cheer.collisionHistories()) {
    nlohmann::json e;
    const CheerBodypart* part = h.bodypart.Get();
    e["bodypart"] = part ? std::string(engine::EnumToName(part->partName)) : "";
    e["rigState"] = std::string(engine::EnumToName(h.rigState));
    if (h.isSkipped) e["isSkipped"] = true;
    if (h.isFall) e["isFall"] = true;
    if (h.isCrash) e["isCrash"] = true;
    if (h.isStack) e["isStack"] = true;
    if (const LevelObject* hit = h.hitObject.Get()) e["hitObject"] = hit->gameObject().name();
    if (const engine::Component* ground = h.groundObject.Get()) e["groundObject"] = ground->gameObject().name();
    list.push_back(std::move(e));
  }
  return list;
}

}  // namespace

PlayRecorder::PlayRecorder() {
  // Both callbacks capture this, which is why the class cannot be copied and why the destructor
  // has to remove them.
  outcomeToken_ = LevelRoot::CheerOutcomes().Add(
      [this](LevelRoot& root, Cheerleader& cheer, LevelRoot::CheerOutcome o) { OnOutcome(root, cheer, o); });
  logToken_ = engine::Log::AddListener([this](const engine::LogLine& line) { OnLogLine(line.text); });
}

PlayRecorder::~PlayRecorder() {
  // Find() may return null, in which case there is nothing to unsubscribe from.
  if (LevelEvents* events = LevelEvents::Find()) events->cheerOutcome.Remove(outcomeToken_);
  engine::Log::RemoveListener(logToken_);
}

void PlayRecorder::Describe(LevelRecord& record, const LevelRoot& root) {
  record.index = root.levelIndex;
  record.type = std::string(engine::EnumToName(root.levelType));
  record.name = root.level ? root.level->assetName() : "";
}

// Returns the record for this root, opening or adopting one when the root differs from the last
// one seen. The reference points into levels_ and is invalid once another record is added.
PlayRecorder::LevelRecord& PlayRecorder::Current(const LevelRoot& root) {
  if (levels_.empty() || currentRoot_ != &root) {
    currentRoot_ = &root;
    recordedCheers_.clear();
    // The "Play level" line normally opens the record (empty so far); a root seen first through an outcome
    // opens one too.
    if (levels_.empty() || !levels_.back().cheerleaders.empty()) levels_.emplace_back();
    Describe(levels_.back(), root);
  }
  return levels_.back();
}

// Adds a cheerleader, or replaces her entry when she already has one in this level. If the third
// one falls and later stacks, her entry stays in place with round 3 and the outcome "stacked".
void PlayRecorder::OnOutcome(LevelRoot& root, Cheerleader& cheer, LevelRoot::CheerOutcome outcome) {
  LevelRecord& level = Current(root);
  CheerRecord record;
  record.outcome = OutcomeName(outcome);
  record.medal = std::string(engine::EnumToName(cheer.medal()));
  record.flips = cheer.flips();
  record.collisions = Collisions(cheer);
  // A cheerleader who fell and then rolled into the stack keeps the later outcome.
  for (size_t i = 0; i < recordedCheers_.size(); ++i) {
    if (recordedCheers_[i] == &cheer) {
      // The round has to be copied before the move below overwrites the old entry.
      record.round = level.cheerleaders[i].round;
      level.cheerleaders[i] = std::move(record);
      return;
    }
  }
  // Rounds count from 1, in the order of first outcomes.
  record.round = static_cast<int>(level.cheerleaders.size()) + 1;
  recordedCheers_.push_back(&cheer);
  level.cheerleaders.push_back(std::move(record));
}

namespace {

// The game tags its lines ("<color=#0000FF>Game: </color>FINISH"): compare the text after the tag.
std::string Untagged(const std::string& text) {
  // Cuts after the first closing tag; a line without one comes back whole.
  const std::string close = "</color>";
  const size_t at = text.find(close);
  return at == std::string::npos ? text : text.substr(at + close.size());
}

}  // namespace

void PlayRecorder::OnLogLine(const std::string& line) {
  const std::string text = Untagged(line);
  if (text.rfind("Play level ", 0) == 0) {
    // Logged once the new level root is set up and playing.
    levels_.emplace_back();
    recordedCheers_.clear();
    // With no active root the pointer stays null, so the first outcome takes the branch in
    // Current() that fills in this still empty record. Clearing it also lets the same root object
    // be played again as a new level.
    currentRoot_ = nullptr;
    if (const LevelRoot* root = GameController::ActiveRoot()) {
      currentRoot_ = root;
      Describe(levels_.back(), *root);
    }
    return;
  }
  // A result logged before any level has no record to belong to.
  if (levels_.empty()) return;
  // The whole text must match, and a later result overwrites an earlier one.
  if (text == "FINISH") levels_.back().result = "won";
  if (text == "LOST") levels_.back().result = "lost";
}

nlohmann::json PlayRecorder::ToJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const LevelRecord& l : levels_) {
    nlohmann::json cheers = nlohmann::json::array();
    for (const CheerRecord& c : l.cheerleaders) {
      cheers.push_back({{"round", c.round},
                        {"outcome", c.outcome},
                        {"medal", c.medal},
                        {"flips", c.flips},
                        {"collisions", c.collisions}});
    }
    out.push_back({{"index", l.index},
                   {"type", l.type},
                   {"name", l.name},
                   {"result", l.result},
                   {"cheerleaders", std::move(cheers)}});
  }
  return out;
}
