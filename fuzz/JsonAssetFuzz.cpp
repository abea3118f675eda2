// Designer data assets read from hostile JSON: parsed with the file limits, read into every kind of data
// asset the game loads, written back, and asked what the game asks of them.

#include <cmath>
#include <cstdint>

#include "engine/assets/FieldList.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/LoadReport.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameBook.h"
#include "game/GameConfig.h"
#include "game/GlobalConfig.h"
#include "game/Level.h"
#include "game/MapConfig.h"
#include "game/PrefabResources.h"
#include "game/StringResources.h"
#include "game/VersionConfig.h"
#include "scoring/ActionRewardConfig.h"
#include "scoring/CoinConfig.h"
#include "scoring/StackConfigItem.h"
#include "scoring/StackResources.h"
#include "services/SoundResources.h"
#include "world/EnvironmentConfig.h"

namespace {

// Fills a T through its field list, then writes it back and dumps the JSON, so both directions run
// on the same input. The replace handler matters because dump throws on invalid UTF-8 by default.
template <class T>
T Read(const nlohmann::json& doc, engine::LoadReport& report) {
  T asset;
  engine::FieldList<T>::Of().Read(asset, doc, engine::LoadContext(report, "fuzz.json"));
  (void)engine::FieldList<T>::Of().Write(asset).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return asset;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::LoadReport report;
  std::optional<nlohmann::json> doc = fuzz::ParseJson(data, size, report);
  if (!doc) return 0;

  // The same document is read as each type in turn, so one input can carry keys for several of
  // them.
  Read<GameBook>(*doc, report);
  const Level level = Read<Level>(*doc, report);
  (void)level.requireStackCount();
  const StackConfigItem stack = Read<StackConfigItem>(*doc, report);
  // Goes one step past both ends: a count of 3 asks for -1, 0, 1, 2 and 3.
  for (int i = -1; i <= stack.Count(); ++i) (void)stack.GetOrderedClippedCoords(i);
  const CoinConfig coins = Read<CoinConfig>(*doc, report);
  // The last level still fits an int, but three times it does not, which strains any formula that
  // grows with the level.
  for (int lvl : {-1, 0, 1, 7, 1'000'000'000}) {
    (void)coins.CalculateFreeCoin(lvl, LevelType::Normal);
    (void)coins.CalculateBonusChestCoin(lvl);
    (void)coins.CalculateMedalRewards({MedalType::Gold, MedalType::Bronze}, lvl, LevelType::Bonus);
    (void)coins.CalculateDailyCoinAdd(100, lvl, LevelType::Normal);
    (void)coins.GetBuySkipCost(lvl);
  }
  const ActionRewardConfig rewards = Read<ActionRewardConfig>(*doc, report);
  // NAN compares false with every bound, so it can fall through a range search that catches all
  // the other values.
  for (float tap : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, NAN}) (void)rewards.GetJumpEntry(tap);
  // GetFlipEntry also takes the level read above, so rewards and level come from one document.
  for (int flips : {-1, 0, 1, 3, 100}) {
    (void)rewards.GetFlipInstantEntries(flips);
    (void)rewards.GetFlipEntry(flips, level);
  }
  const GameConfig game = Read<GameConfig>(*doc, report);
  for (int i = -1; i < 4; ++i) (void)game.GetDebugTap(i);
  const VersionConfig versions = Read<VersionConfig>(*doc, report);
  // Covers an empty string, three and four parts, letters, and a part of twenty digits that
  // exceeds 64 bits.
  for (const char* v : {"", "0.1.0", "1.2.3.4", "x.y", "99999999999999999999.1"}) (void)versions.LastBiggerThan(v);
  Read<GlobalConfig>(*doc, report);
  Read<MapConfig>(*doc, report);
  Read<PrefabResources>(*doc, report);
  Read<StringResources>(*doc, report);
  Read<StackResources>(*doc, report);
  Read<SoundResources>(*doc, report);
  Read<EnvironmentConfig>(*doc, report);
  return 0;
}
