// Coins and chests in play, through the game controller: what each pays, once per cheerleader, the
// target chest of a bonus level, the coins that fly to her there, the keys, the coin-eat ratio of the
// level record, and the stack checkpoint that only normal levels keep. The shipped coin economy pays:
// a normal coin 5 at level 0, a bonus coin 10, the chest 100.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boot/GameAssets.h"
#include "cheer/CheerBodypart.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/app/BuildFlags.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/GameBook.h"
#include "game/GameController.h"
#include "game/GameEvents.h"
#include "game/GamePrefs.h"
#include "game/LevelEvents.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"
#include "objects/Coin.h"
#include "objects/CoinChest.h"
#include "scoring/StackResources.h"
#include "services/PlatformServices.h"
#include "tests/game/PrefsFixture.h"
#include "tests/services/RecordingHaptics.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The expected amounts are written out instead of read from the economy, so a change to the
// shipped payouts makes these tests fail.
constexpr int kCoin = 5;        // a coin of normal level 0
constexpr int kBonusCoin = 10;  // a coin of bonus level 0
constexpr int kChest = 100;     // the chest at level 0

// A map of the shipped coin and chest templates: two coins ahead of the start, a side chest that only pays,
// and (unless `target` is false) the target chest by the stack.
nlohmann::json MapJson(bool target, int coins = 2) {
  // Coin i stands at z 5 + 3i: two coins are at 5 and 8, eight reach 26. The flight test puts her
  // between 5 and 8, so moving the coins breaks it.
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < coins; ++i) {
    children.push_back({{"template", "Coin"}, {"name", "Coin" + std::to_string(i)}, {"position", {0, 1, 5 + 3 * i}}});
  }
  // The component entry overrides one field of the template's CoinChest. The target chest below
  // gives no such entry and relies on the template's own value to be a target.
  children.push_back({{"template", "CoinChest"},
                      {"name", "Side"},
                      {"position", {3, 0, 6}},
                      {"components", {{{"type", "CoinChest"}, {"isTargetChest", false}}}}});
  if (target) children.push_back({{"template", "CoinChest"}, {"name", "Target"}, {"position", {-3, 0, 20}}});
  return {{"name", "Map"}, {"components", {{{"type", "LevelMap"}}}}, {"children", children}};
}

// Installs a small game around the shipped assets: two normal and two bonus levels, a three-place
// stack and a bare cheerleader. A test calls Play once, finds its objects by name, reports touches
// with Touch, and reads the results from GamePrefs, from shifted and from the haptics record.
class CollectiblesTest : public game::test::PrefsFixture {
 protected:
  CollectiblesTest() {
    // Has to come first: the copy of PrefabResources below is taken from the shipped instance, and
    // the test's own book and prefabs are installed over the shipped ones.
    GameAssets::Register();
    engine::TemplateRegistry::Register(engine::Template::FromJson("CoinMap", MapJson(true)));
    engine::TemplateRegistry::Register(engine::Template::FromJson("NoTargetMap", MapJson(false)));
    engine::TemplateRegistry::Register(engine::Template::FromJson("EightCoinMap", MapJson(false, 8)));
    auto stack = std::make_unique<StackConfigItem>();
    // Three places, so stacking one cheerleader still leaves room in the formation.
    stack->positions = {{0, 0}, {0, 1}, {0, 2}};
    StackConfigItem::Install("TestStack", std::move(stack));
    auto book = std::make_unique<GameBook>();
    // The index passed to Play picks from the list of its level type: index 1 is the eight-coin
    // map on a normal level, but the map without a target chest on a bonus level.
    book->levels = {MakeLevel("N0", "CoinMap"), MakeLevel("N1", "EightCoinMap")};
    book->bonusLevels = {MakeLevel("B0", "CoinMap"), MakeLevel("B1", "NoTargetMap")};
    GameBook::Install("GameBook", std::move(book));
    engine::TemplateRegistry::Register(engine::Template::FromJson(
        "TestCheer", nlohmann::json::parse(R"({"name": "Cheer", "components": [{"type": "Cheerleader"}]})")));
    // Copies the shipped resources and swaps only the cheerleader, so the other prefabs, such as
    // the chest effect, stay as shipped. Her test template lists no body parts, which is why the
    // tests report her touches themselves.
    auto prefabs = std::make_unique<PrefabResources>(*PrefabResources::Instance());
    prefabs->cheerleaderPrefab = "TestCheer";
    PrefabResources::Install("PrefabResources", std::move(prefabs));
    auto backend = std::make_unique<services::test::RecordingHaptics>();
    // The raw pointer is taken before the backend is moved away; after the move the services own
    // the object and the test only reads from it.
    haptics = backend.get();
    QuorvinExtra::PlatformServices::Current().SetHaptics(std::move(backend));
    GamePrefs::SetLastOpenAppVersion(engine::BuildFlags::Version());
    added = engine::Subscribe(&GameEvents::coinsAdded, [this](int n) { shifted.push_back(n); });
  }
  ~CollectiblesTest() override {
    // The template registry outlives a single test, so each template the constructor registers
    // must be named here too.
    for (const char* name : {"CoinMap", "NoTargetMap", "EightCoinMap", "TestCheer"}) {
      engine::TemplateRegistry::Unregister(name);
    }
  }

  // Levels, maps and stacks refer to each other by name, so the map template and TestStack must be
  // registered by the time the level is played.
  static engine::AssetRef<Level> MakeLevel(const std::string& name, const std::string& map) {
    auto level = std::make_unique<Level>();
    level->map = map;
    level->stackConfigItem = engine::AssetRef<StackConfigItem>("TestStack");
    Level::Install(name, std::move(level));
    return engine::AssetRef<Level>(name);
  }

  // The controller playing the given level, after a frame.
  LevelRoot* Play(int index, LevelType type) {
    // The first frame lets the new controller start before it is asked for a level, and the second
    // lets the level run once before the test looks at it.
    gc = GameObject::Create("Game")->AddComponent<GameController>();
    engine_.Frame(1.0 / 60);
    gc->Play(index, type);
    engine_.Frame(1.0 / 60);
    // Forgets whatever the start-up recorded, so tests can compare the whole list with what they
    // caused themselves.
    shifted.clear();
    haptics->played.clear();
    return gc->flow().activeRoot();
  }
  template <class T>
  static T* Find(LevelRoot& root, const std::string& name) {
    // The first object with exactly this name wins. A name that is not in the level gives null.
    for (T* t : root.gameObject().GetComponentsInChildren<T>(true)) {
      if (t->gameObject().name() == name) return t;
    }
    return nullptr;
  }
  // She touches `eo`, as her edible trigger reports it.
  static void Touch(Cheerleader& cheer, EdibleObject& eo) { LevelEvents::Of().cheerAte.Invoke(cheer, eo); }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number does
    // not lose one: 0.3 s gives 18 frames and 1.6 s gives 96.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine_.Frame(1.0 / 60);
  }

  GameController* gc = nullptr;
  // Not owned: it points into the backend handed to the platform services.
  services::test::RecordingHaptics* haptics = nullptr;
  // The amounts announced through coinsAdded since Play, in order.
  std::vector<int> shifted;
  // Declared after shifted, so it is destroyed before the list its handler writes to.
  engine::Subscription added;
};

TEST_F(CollectiblesTest, ACoinPaysOncePerCheerleaderAndIsBackForTheNextOne) {
  LevelRoot* root = Play(0, LevelType::Normal);
  ASSERT_NE(root, nullptr);
  Coin* coin = Find<Coin>(*root, "Coin0");
  ASSERT_NE(coin, nullptr);
  Cheerleader& first = *root->currentCheerleader;

  Touch(first, *coin);
  EXPECT_EQ(GamePrefs::Coin(), kCoin);
  EXPECT_EQ(shifted, std::vector<int>{kCoin}) << "the coin corner counts it in";
  // The whole list is compared, so a second or a different haptic for the same coin would fail
  // too.
  EXPECT_EQ(haptics->played, std::vector<QuorvinExtra::HapticType>{QuorvinExtra::HapticType::LightImpact});
  EXPECT_TRUE(coin->IsEaten());
  EXPECT_FALSE(coin->root->activeSelf()) << "the coin is hidden";
  EXPECT_TRUE(coin->gameObject().activeSelf()) << "but stays for the next refresh";

  Touch(first, *coin);
  EXPECT_EQ(GamePrefs::Coin(), kCoin) << "an eaten coin pays nothing";

  // Another round brings another cheerleader, so she is read from the root again below instead of
  // through first.
  root->NextRound();
  EXPECT_FALSE(coin->IsEaten());
  EXPECT_TRUE(coin->root->activeSelf());
  Touch(*root->currentCheerleader, *coin);
  // The balance adds up over the rounds: 5 from the first cheerleader and 5 from this one.
  EXPECT_EQ(GamePrefs::Coin(), 2 * kCoin);
}

TEST_F(CollectiblesTest, ASideChestPaysTheChestOnceAndStaysWhileTheTargetChestVanishes) {
  LevelRoot* root = Play(0, LevelType::Normal);
  ASSERT_NE(root, nullptr);
  CoinChest* side = Find<CoinChest>(*root, "Side");
  CoinChest* target = Find<CoinChest>(*root, "Target");
  ASSERT_TRUE(side && target);
  Cheerleader& cheer = *root->currentCheerleader;

  Touch(cheer, *side);
  // The second touch must add nothing; if it paid, the balance would be 200 instead of 100.
  Touch(cheer, *side);
  EXPECT_EQ(GamePrefs::Coin(), kChest);
  EXPECT_TRUE(side->gameObject().activeSelf());

  Touch(cheer, *target);
  EXPECT_EQ(GamePrefs::Coin(), 2 * kChest);
  EXPECT_FALSE(target->gameObject().activeSelf());
  ASSERT_NE(root->fxParent, nullptr);
  // The jump ring counts as one child and the effect as another. The check is a lower bound, so
  // further effects under the same parent do not break it.
  EXPECT_GE(root->fxParent->childCount(), 2) << "the coin chest effect joined the jump ring";

  root->NextRound();
  EXPECT_FALSE(side->IsEaten()) << "the side chest is back for the next cheerleader";
  EXPECT_TRUE(target->IsEaten()) << "the opened target chest is not refreshed";
  EXPECT_FALSE(target->gameObject().activeSelf());
}

TEST_F(CollectiblesTest, OnABonusLevelOnlyTheFirstStackedCheerleaderOpensTheTargetChest) {
  // Starts from an empty checkpoint, so the comparison after stacking shows that the bonus level
  // wrote nothing into it.
  GamePrefs::SetLastPlayedStacked({});
  LevelRoot* root = Play(0, LevelType::Bonus);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->levelType, LevelType::Bonus);
  CoinChest* target = Find<CoinChest>(*root, "Target");
  ASSERT_NE(target, nullptr);

  // Nobody touches the chest here: the report that she has stacked is enough to open it, pay 100
  // and hide it.
  root->OnCheerStacked(*root->currentCheerleader);
  EXPECT_EQ(GamePrefs::Coin(), kChest);
  EXPECT_FALSE(target->gameObject().activeSelf());
  EXPECT_EQ(GamePrefs::LastPlayedStacked(), std::vector<MedalType>{}) << "a bonus level keeps no checkpoint";

  // Continuing keeps the same level root. The next stacking goes through the same path but finds
  // the chest already opened, so the balance stays at 100 instead of reaching 200.
  gc->OnContinuePressed();
  root->OnCheerStacked(*root->currentCheerleader);
  EXPECT_EQ(GamePrefs::Coin(), kChest) << "the chest paid once per level";
}

TEST_F(CollectiblesTest, OnABonusLevelWithoutATargetChestStackingPaysNoChest) {
  LevelRoot* root = Play(1, LevelType::Bonus);
  ASSERT_NE(root, nullptr);
  // This map still has its side chest, so a balance of 0 also shows that stacking does not fall
  // back to a chest that is not the target.
  root->OnCheerStacked(*root->currentCheerleader);
  EXPECT_EQ(GamePrefs::Coin(), 0);
}

TEST_F(CollectiblesTest, ANormalLevelKeepsTheStackedMedalsAsItsCheckpoint) {
  LevelRoot* root = Play(0, LevelType::Normal);
  ASSERT_NE(root, nullptr);
  // The map of this level does have a target chest, so the zero balance below comes from the level
  // type and not from a missing chest. The checkpoint gets one entry for the one stacked
  // cheerleader.
  root->OnCheerStacked(*root->currentCheerleader);
  EXPECT_EQ(GamePrefs::LastPlayedStacked(), std::vector<MedalType>{MedalType::None});
  EXPECT_EQ(GamePrefs::Coin(), 0) << "stacking on a normal level opens no chest";
}

TEST_F(CollectiblesTest, OnABonusLevelTheCoinsSheHasPassedFlyToHerAndPayOnArrival) {
  LevelRoot* root = Play(0, LevelType::Bonus);
  ASSERT_NE(root, nullptr);
  // Only the two coins are cached; the two chests on the map are not counted among them.
  ASSERT_EQ(root->cachedCoins.size(), 2u);
  Coin* behind = Find<Coin>(*root, "Coin0");  // z 5
  Coin* ahead = Find<Coin>(*root, "Coin1");   // z 8
  // Taken before she moves, because the flight changes the coin's position and the test needs the
  // original to compare with.
  const Vec3 authored = behind->transform().localPosition();
  Cheerleader& cheer = *root->currentCheerleader;
  // z 6 lies between the coins at 5 and 8, so only the first is behind her and takes off.
  cheer.transform().SetPosition({0, 1, 6});
  engine_.Frame(1.0 / 60);
  EXPECT_TRUE(behind->IsFlying());
  EXPECT_FALSE(ahead->IsFlying());
  EXPECT_EQ(GamePrefs::Coin(), 0) << "paid on arrival, not on take-off";

  // 1 m away: the flight lasts at most 0.2 s.
  Seconds(0.3);
  EXPECT_TRUE(behind->IsEaten());
  EXPECT_EQ(GamePrefs::Coin(), kBonusCoin);
  EXPECT_EQ(behind->transform().localPosition(), authored) << "back in its place for the next cheerleader";

  // She overtakes the second coin and touches it on its way: its arrival then pays nothing.
  cheer.transform().SetPosition({0, 1, 30});
  engine_.Frame(1.0 / 60);
  ASSERT_TRUE(ahead->IsFlying());
  // The touch pays its 10 during the flight and marks the coin eaten. The 96 frames that follow
  // give the flight time to end; a second payment would make the balance 30 instead of 20.
  Touch(cheer, *ahead);
  Seconds(1.6);
  EXPECT_EQ(GamePrefs::Coin(), 2 * kBonusCoin);

  root->NextRound();
  EXPECT_FALSE(behind->IsFlying());
  EXPECT_FALSE(behind->IsEaten());
  EXPECT_EQ(behind->transform().localPosition(), authored);
}

TEST_F(CollectiblesTest, ACoinInKeyFormGivesAKeyUpToThreeAndNoCoins) {
  LevelRoot* root = Play(0, LevelType::Normal);
  ASSERT_NE(root, nullptr);
  Coin* coin = Find<Coin>(*root, "Coin0");
  // Four rounds, one more than the limit of three keys, so the last touch shows that the count
  // stops there. Respawn comes before the touch because an eaten coin ignores it.
  for (int i = 0; i < 4; ++i) {
    coin->Respawn();
    coin->SetAsKey(true);
    Touch(*root->currentCheerleader, *coin);
  }
  EXPECT_EQ(GamePrefs::ChestKeys(), 3);
  EXPECT_EQ(GamePrefs::Coin(), 0);
  // No frame runs between the touches and this check, so the stored time must equal the current
  // one.
  EXPECT_FLOAT_EQ(gc->flow().lastKeyAcquireTime(), engine::Time::time());

  // The coin was last set as a key, so this shows that the refresh itself resets the form, with
  // exactly one of the two models left showing.
  root->RefreshEdibles();
  EXPECT_FALSE(coin->IsKey()) << "every refresh puts coins back in their coin form";
  EXPECT_TRUE(coin->modelCoin->activeSelf());
  EXPECT_FALSE(coin->modelKey->activeSelf());
}

TEST_F(CollectiblesTest, TheLevelRecordCarriesTheShareOfCoinsEaten) {
  LevelRoot* root = Play(1, LevelType::Normal);
  ASSERT_NE(root, nullptr);
  EXPECT_FLOAT_EQ(root->stack().GetAnalyticsLevelData().data["coin-eat-ratio"].get<float>(), 0.0f);
  // Two of the eight coins give 2 / 8 = 0.25. The side chest is not part of the total, or the
  // share would be 2 / 9.
  Touch(*root->currentCheerleader, *Find<Coin>(*root, "Coin2"));
  Touch(*root->currentCheerleader, *Find<Coin>(*root, "Coin5"));
  EXPECT_FLOAT_EQ(root->stack().GetAnalyticsLevelData().data["coin-eat-ratio"].get<float>(), 0.25f);
}

// The shipped cheerleader on the first shipped level: her limbs' triggers eat a coin while she runs, and
// nothing once she stands in the stack.
class StackedEatsNothingTest : public game::test::PrefsFixture {
 protected:
  StackedEatsNothingTest() { GameAssets::Register(); }
};

// Calls the contact handler directly with her hip and the coin's collider instead of moving bodies
// into each other, so only her state decides whether the coin is eaten. The same call is made
// before the run, during it and in the stack.
TEST_F(StackedEatsNothingTest, OnlyACheerleaderInPlayTakesACoinNeverAStackedOne) {
  auto level = std::make_unique<Level>();
  level->map = "MapLevel01";
  level->stackConfigItem = engine::AssetRef<StackConfigItem>("stacks/Tower3");
  level->stackRequire = 2;
  Level::Install("CoinTestLevel", std::move(level));
  // No controller is involved here, so the test takes the level root through its own steps: set up
  // the level, then the dynamics, then start playing.
  LevelRoot* root = engine::Instantiate("LevelRoot")->GetComponent<LevelRoot>();
  root->SetupLevel(0, Level::Get("CoinTestLevel"), Level::Type::Normal);
  root->SetupDynamics();
  root->StartPlaying();
  engine_.Frame(1.0 / 60);
  ASSERT_FALSE(root->cachedCoins.empty());
  Coin* coin = root->cachedCoins.front().Get();
  engine::Collider* trigger = coin->gameObject().GetComponent<engine::Collider>();
  ASSERT_NE(trigger, nullptr);
  int eaten = 0;
  // Counts the eat events instead of coins in the balance, since no controller is there to pay
  // them out.
  engine::Subscription sub = engine::Subscribe(&LevelEvents::cheerAte, [&](Cheerleader&, EdibleObject&) { ++eaten; });

  Cheerleader* cheer = root->currentCheerleader.Get();
  ASSERT_TRUE(cheer && cheer->hip());
  cheer->contacts().OnBodypartTrigger(*cheer->hip(), *trigger);
  EXPECT_EQ(eaten, 0) << "standing at the start, before her run";

  // Taps once per frame until her run begins. The limit of 120 frames, two seconds, turns a run
  // that never starts into a failed assertion instead of an endless loop.
  for (int i = 0; i < 120 && !cheer->hasBegun(); ++i) {
    root->OnTap();
    engine_.Frame(1.0 / 60);
  }
  ASSERT_TRUE(cheer->hasBegun());
  coin->Respawn();
  cheer->contacts().OnBodypartTrigger(*cheer->hip(), *trigger);
  EXPECT_EQ(eaten, 1) << "running through it";

  // Without this the coin would still be eaten from the step before, and an unchanged count would
  // say nothing about the stacked state.
  coin->Respawn();
  cheer->DebugStack(MedalType::Gold);
  ASSERT_EQ(cheer->rigState(), CheerRig::State::Stacked);
  cheer->contacts().OnBodypartTrigger(*cheer->hip(), *trigger);
  EXPECT_EQ(eaten, 1) << "a stacked member eats nothing";
}

}  // namespace
