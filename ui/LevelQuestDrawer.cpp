/*
 * Fills a level label and three medal lines from the live level whenever UpdateInfo is called;
 * nothing here refreshes by itself. Parts are looked up once, and those already set are kept. Coin
 * amounts come from the coin configuration and flip counts from the level's quest, and each pair
 * reaches its line through SetDescription.
 */
#include "ui/LevelQuestDrawer.h"

#include <map>

#include "engine/assets/EnumNames.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "scoring/CoinConfig.h"

void LevelQuestDrawer::Entry::SetDescription(const std::string& text, int coins) {
  if (desc) desc->Set(text);
  if (coin) coin->Set(coins);
}

std::string LevelQuestDrawer::FlipsText(int flips) { return std::to_string(flips) + (flips > 1 ? " flips" : " flip"); }

void LevelQuestDrawer::Awake() { FindParts(); }

void LevelQuestDrawer::FindParts() {
  // The drawer sits in popups and panels that start hidden, so UpdateInfo can come before Awake.
  if (partsFound_) return;
  partsFound_ = true;
  if (!level) {
    if (engine::Transform* t = transform().Find("Level"))
      level = t->gameObject().GetComponent<QuorvinExtra::TextSetter>();
  }
  for (Entry* e : {&bronzeEntry, &silverEntry, &goldenEntry}) {
    // The child is found by the name of the entry's medal, so renaming an enumerator means
    // renaming the layout child too.
    engine::Transform* t = transform().Find(std::string(engine::EnumToName(e->result)));
    if (!t) continue;
    if (engine::Transform* d = t->Find("Desc"); d && !e->desc)
      e->desc = d->gameObject().GetComponent<QuorvinExtra::TextSetter>();
    if (engine::Transform* c = t->Find("Coin"); c && !e->coin)
      e->coin = c->gameObject().GetComponent<QuorvinExtra::TextSetter_TMP>();
  }
}

void LevelQuestDrawer::UpdateInfo() {
  FindParts();
  const LevelRoot* root = GameController::ActiveRoot();
  if (!root) return;
  if (QuorvinExtra::TextSetter* label = level.Get()) {
    // A bonus level shows a fixed word instead of its number; for other levels a negative index
    // leaves the label's text as it was.
    if (root->levelType == LevelType::Bonus) {
      label->OverrideSet("BONUS");
    } else if (root->levelIndex >= 0 && root->level) {
      label->Set(root->levelIndex + 1);
    }
  }
  if (!root->level) return;
  std::map<MedalType, int> rewards;
  if (const CoinConfig* coins = CoinConfig::Instance())
    rewards = coins->CalculateMedalRewards(root->levelIndex, root->levelType);
  const auto reward = [&](MedalType m) {
    // A medal without a reward, or a missing configuration, shows 0 coins.
    const auto it = rewards.find(m);
    return it == rewards.end() ? 0 : it->second;
  };
  // x, y and z are the bronze, silver and gold flips: (1, 3, 5) reads "1 flip", "3 flips", "5
  // flips".
  const glm::ivec3 flips = root->level->quest.flips;
  bronzeEntry.SetDescription(FlipsText(flips.x), reward(MedalType::Bronze));
  silverEntry.SetDescription(FlipsText(flips.y), reward(MedalType::Silver));
  goldenEntry.SetDescription(FlipsText(flips.z), reward(MedalType::Gold));
}
