/*
 * Runs the win screen of a normal level and the entries for the shop items it unlocked. OnShowing
 * resets the parts, builds the unlock entries and queues one long tween sequence: title, summary,
 * medal counts, coins, unlocks, bonus bar. The sequence's last callback chooses between the x5
 * offer and the plain buttons, and the offer leads to those buttons too once it is watched or
 * declined. Continue, replay and a tap on an unlocked item, once the buttons are up, leave through
 * LeaveThroughInterstitial. WonCoins and AppendDailyCoin are static because the bonus win screen
 * uses them as well.
 */
#include "ui/GameWonUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Objects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayoutLoader.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"
#include "game/LevelRoot.h"
#include "scoring/CoinConfig.h"
#include "services/AdsCore.h"
#include "services/PublishingConfig.h"
#include "services/SoundController.h"
#include "toolkit/SuperLog.h"
#include "ui/NoAdsNotice.h"
#include "ui/RewardedOffer.h"
#include "ui/ScreenParts.h"

namespace {

constexpr float kButtonPopSeconds = 0.4f;

void PlayButtonTap() {
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
}

engine::Tween ScaleTo(engine::Transform& t, float to, float seconds, engine::Ease ease) {
  return engine::Tweens::Scale(t, to, seconds).SetEase(ease);
}

// A count shown floored, as the win screens count everything up.
engine::Tween CountTo(QuorvinExtra::TextSetter& text, float from, float to, float seconds) {
  // The setter is held by Ref because the tween calls it later. With flooring, a count from 0 to 3
  // shows 1 after a third of the time and 3 only at the very end.
  engine::Tween t =
      engine::Tweens::Float(from, to, seconds, [s = engine::Ref<QuorvinExtra::TextSetter>(&text)](float v) {
        if (s) s->Set(static_cast<int>(std::floor(v)));
      });
  t.SetEase(engine::Ease::Linear).SetTarget(&text.gameObject());
  return t;
}

}  // namespace

WinUnlockContentItem::WinUnlockContentItem() {
  BindOperation("OnUnlockedItemPressed", [this] { OnPressed(); });
}

void WinUnlockContentItem::Setup(Item i) {
  item = std::move(i);
  // BuildUnlockItems scales `root` without testing it, so Setup must leave it set; a root assigned
  // beforehand is kept.
  if (!root) root = &transform();
  screen_parts::Find(*this, "Bg", bgImg);
  screen_parts::Find(*this, "Icon", itemImg);
  RefreshVisual();
}

void WinUnlockContentItem::RefreshVisual() {
  if (engine::Image* img = itemImg.Get(); img && item.displayIcon) img->sprite = item.displayIcon;
}

void WinUnlockContentItem::OnPressed() {
  // The entry keeps no pointer to its screen but asks for the current one; with none, the tap does
  // nothing.
  if (GameWonUI* won = GameWonUI::Current()) won->OnUnlockedItemPressed(*this);
}

GameWonUI::GameWonUI() {
  BindOperation("OnContinuePressed", [this] { OnContinuePressed(); });
  BindOperation("OnRestartPressed", [this] { OnRestartPressed(); });
}

void GameWonUI::Awake() {
  UIBase::Awake();
  FindParts();
}

void GameWonUI::FindParts() {
  if (partsFound_) return;
  partsFound_ = true;
  screen_parts::Find(*this, "Panel/Title", title);
  screen_parts::Find(*this, "Panel/Summary", summaryGroup);
  // Counters set beforehand are kept as they are. Otherwise they are added bronze, silver, gold,
  // and a kind whose text is not in the layout gets no entry.
  if (counters.empty()) {
    for (MedalType medal : {MedalType::Bronze, MedalType::Silver, MedalType::Gold}) {
      engine::Ref<QuorvinExtra::TextSetter> counter;
      const std::string path = std::string("Panel/Summary/Medals/") + MedalTypeName(medal) + "/Count";
      screen_parts::Find(*this, path.c_str(), counter);
      if (counter) counters.emplace_back(medal, counter);
    }
  }
  screen_parts::Find(*this, "Panel/Summary/Coins", coinAddGroup);
  screen_parts::Find(*this, "Panel/Summary/Coins/Value", coinAddText);
  screen_parts::Find(*this, "Panel/Summary/Daily", dailyCoinAddText);
  screen_parts::Find(*this, "Panel/Lower/Unlock", unlockTitle);
  screen_parts::Find(*this, "Panel/Lower/Unlock/Items", unlockContentParent);
  screen_parts::Find(*this, "Panel/Lower/Unlock/Noti", unlockShopNoti);
  screen_parts::Find(*this, "Panel/Lower/Bonus", bonusGroup);
  screen_parts::Find(*this, "Panel/Lower/Bonus/Bar/Fill", bonusValue);
  screen_parts::Find(*this, "Panel/Lower/Bonus/Value", bonusValueText);
  screen_parts::Find(*this, "Panel/Lower/Bonus/Chest", bonusChestIcon);
  // Same path as the icon above: image and tilter are two components of the one chest object.
  screen_parts::Find(*this, "Panel/Lower/Bonus/Chest", bonusChestTilter);
  screen_parts::Find(*this, "Panel/Lower/Bonus/Chest/Tag", bonusChestTag);
  screen_parts::Find(*this, "Panel/Normal", normalGroup);
  screen_parts::Find(*this, "Panel/Normal/Next", continueBtn);
  screen_parts::Find(*this, "Panel/Normal/Replay", replayBtn);
  screen_parts::Find(*this, "Panel/X5", x2Group);
  screen_parts::Find(*this, "Panel/X5/Offer", watchAdsGroup);
  screen_parts::Find(*this, "Panel/X5/Offer/NoAds", noAdsNotice);
}

void GameWonUI::LeaveThroughInterstitial(PlayType type) {
  const LevelRoot* root = GameController::ActiveRoot();
  // Captures only the play type, by value, so it can run after this screen is gone; the controller
  // is looked up at that moment.
  auto play = [type] {
    if (GameController* gc = GameController::Current()) gc->Play(type);
  };
  // The first level leads straight on: a new player meets no ad before the second level.
  if (!root || root->levelIndex <= 0) {
    play();
    return;
  }
  // The ad's result is dropped: shown or not, the chosen level starts.
  QuorvinExtra::AdsCore::ShowInterstitial([play](bool) { play(); });
}

void GameWonUI::OnContinuePressed() {
  PlayButtonTap();
  LeaveThroughInterstitial(PlayType::Next);
}

void GameWonUI::OnRestartPressed() {
  PlayButtonTap();
  LeaveThroughInterstitial(PlayType::Restart);
}

void GameWonUI::OnUnlockedItemPressed(WinUnlockContentItem& item) {
  // The target is handed over before leaving, so it is already known when the next level starts.
  // While the buttons are not up yet, the tap only does this and the screen stays.
  if (lookForContent) lookForContent(item.item.contentId);
  if (canInstantGoToShop) OnContinuePressed();
}

// Worked out anew from the active level's stack on each call, not stored when the screen opens.
int GameWonUI::WonCoins() {
  const LevelRoot* root = GameController::ActiveRoot();
  return root ? root->stack().CalculateLevelCoinReward() : 0;
}

void GameWonUI::OnShowing() {
  // Shown before the object first wakes, so the parts are looked up here too.
  FindParts();
  if (QuickNoti* noti = unlockShopNoti.Get()) noti->Hide();
  RunShowAnimation();
  pressedAds = false;
  // Stays false through the animation and the offer; ShowNormal sets it once the buttons come in.
  canInstantGoToShop = false;
}

void GameWonUI::OnShown() {}

// Called once with the starting value and then by the fill tween on its updates, so it must cope
// with being repeated. For 0.456 the bar is filled to 0.456, the text reads 45 and the chest stays
// tinted, still and without its tag.
void GameWonUI::SetBonusDisplay(float f) {
  if (engine::Image* bar = bonusValue.Get()) bar->fillAmount = std::min(1.0f, std::max(0.0f, f));
  // The small addition keeps a product that lands a hair under a whole percent, through float
  // rounding, from being floored to the one below.
  if (QuorvinExtra::TextSetter* text = bonusValueText.Get()) text->Set(static_cast<int>(std::floor(f * 100 + 1e-4f)));
  const bool full = f >= 1;
  if (engine::Image* chest = bonusChestIcon.Get()) chest->color = full ? engine::Color::White() : kChestLocked;
  if (QuorvinExtra::Tilter* tilt = bonusChestTilter.Get()) {
    if (full) {
      tilt->TurnOn();
    } else {
      tilt->TurnOff(true);
    }
  }
  if (engine::GameObject* tag = bonusChestTag.Get()) tag->SetActive(full);
}

int GameWonUI::PlacesInRow(float rowWidth, float itemWidth, float spacing) {
  // Written as negated comparisons so that NaN also ends here, along with zero and negative
  // widths.
  if (!(itemWidth > 0) || !(rowWidth > 0)) return 1;
  const float step = itemWidth + std::max(0.0f, spacing);
  // N places need N widths but only N - 1 gaps, so one gap is added to the row before dividing. A
  // row of 500 with items of 100 and a spacing of 20 gives 520 / 120 = 4.33, so 4 places; a row of
  // 580 gives exactly 5, which the small addition protects from rounding down. Negative spacing
  // counts as 0.
  return std::max(1, static_cast<int>(std::floor((rowWidth + std::max(0.0f, spacing)) / step + 1e-4f)));
}

// Measures the row before any entry exists, so the item width is read from the template's JSON
// ("rect", then the first number of "size").
int GameWonUI::UnlockRowPlaces() const {
  const engine::Transform* parent = unlockContentParent.Get();
  const auto* row = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  // A row without a rectangle has no width to run out of, so the items are not limited.
  if (!row) return std::numeric_limits<int>::max();
  float itemWidth = 0;
  if (unlockItemTemplate.is_object()) {
    const nlohmann::json& rect = unlockItemTemplate.value("rect", nlohmann::json());
    const nlohmann::json& size = rect.is_object() ? rect.value("size", nlohmann::json()) : nlohmann::json();
    // If the template gives no numeric width, itemWidth stays 0 and PlacesInRow answers 1: a
    // single place, which stands for all the items when there are several.
    if (size.is_array() && !size.empty() && size[0].is_number()) itemWidth = size[0].get<float>();
  }
  const auto* group = parent->gameObject().GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  return PlacesInRow(row->sizeDelta.x, itemWidth, group ? group->spacing : 0.0f);
}

// Replaces the entries of the last showing with those of this win. It must run before the sequence
// is built, which appends a pop-in for each entry in `unlockItems`.
void GameWonUI::BuildUnlockItems() {
  unlockItems.clear();
  unlockMoreCount = 0;
  engine::Transform* parent = unlockContentParent.Get();
  if (parent) {
    // Walked from the last child to the first, so the indices still to come stay valid even if a
    // child leaves the list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      engine::GameObject& child = parent->GetChild(i)->gameObject();
      child.SetActive(false);
      engine::Destroy(&child);
    }
  }
  const std::vector<WinUnlockContentItem::Item> items =
      justUnlockedContents ? justUnlockedContents() : std::vector<WinUnlockContentItem::Item>{};
  if (parent && unlockItemTemplate.is_object() && !items.empty()) {
    // A big win can unlock more than the row holds: the last place then counts the rest.
    const size_t places = static_cast<size_t>(UnlockRowPlaces());
    // With 7 items and 5 places, 4 get their own place and the fifth reads "+3". With one place
    // and 3 items, `own` is 0 and that place reads "+3". PlacesInRow gives at least 1, so `places
    // - 1` cannot wrap around.
    const size_t own = items.size() <= places ? items.size() : places - 1;
    auto build = [&](const nlohmann::json& node, const WinUnlockContentItem::Item& item) -> WinUnlockContentItem* {
      engine::GameObject* built = engine::UiLayoutLoader::Build(node, parent, "GameWonUI unlock item");
      if (!built) return nullptr;
      WinUnlockContentItem* entry = built->GetComponent<WinUnlockContentItem>();
      if (!entry) entry = built->AddComponent<WinUnlockContentItem>();
      entry->Setup(item);
      // Starts invisible; RunShowAnimation scales it up when its turn comes.
      entry->root->SetLocalScale(engine::Vec3(0));
      unlockItems.emplace_back(entry);
      return entry;
    };
    for (size_t i = 0; i < own; ++i) build(unlockItemTemplate, items[i]);
    if (own < items.size()) {
      unlockMoreCount = static_cast<int>(items.size() - own);
      const nlohmann::json& node = unlockMoreTemplate.is_object() ? unlockMoreTemplate : unlockItemTemplate;
      // Built from the first item that has no place of its own, so a tap on "+N" leads to that
      // one. Without a "Label" holding a text, the place appears without the number.
      if (WinUnlockContentItem* more = build(node, items[own])) {
        if (engine::Transform* label = more->transform().Find("Label")) {
          if (auto* text = label->gameObject().GetComponent<engine::Text>())
            text->text = "+" + std::to_string(unlockMoreCount);
        }
      }
    }
  }
  if (engine::Transform* t = unlockTitle.Get()) {
    // Judged by the entries really built, so the section also stays hidden when the template is
    // missing or building fails.
    t->gameObject().SetActive(!unlockItems.empty());
    t->SetLocalScale(engine::Vec3(0));
  }
}

void GameWonUI::AppendDailyCoin(engine::Sequence& seq, QuorvinExtra::TextSetter_TMP* daily, int amount) {
  if (!daily || amount <= 0) return;
  engine::Ref<QuorvinExtra::TextSetter_TMP> d(daily);
  seq.AppendCallback([d, amount] {
    if (!d) return;
    // The text is switched on and scaled to 0 in the same callback, so it is not seen at full size
    // before the pop-in that follows. A daily text that is missing, or an amount of 0 or less,
    // adds no step at all.
    d->gameObject().SetActive(true);
    d->Set(amount);
    d->transform().SetLocalScale(engine::Vec3(0));
  });
  seq.Append(ScaleTo(daily->transform(), 1, 0.25f, engine::Ease::OutBack));
}

void GameWonUI::RunShowAnimation() {
  // 1. Everything starts hidden or at zero.
  if (QuorvinExtra::TextSetter* t = title.Get()) t->transform().SetLocalScale(engine::Vec3(0));
  if (engine::Transform* t = summaryGroup.Get()) t->SetLocalScale(engine::Vec3(0));
  for (auto& [medal, counter] : counters) {
    if (counter) counter->Set(0);
  }
  if (QuorvinExtra::TextSetter* coins = coinAddText.Get()) coins->Set(0);
  if (QuorvinExtra::TextSetter_TMP* daily = dailyCoinAddText.Get()) {
    daily->Set(0);
    daily->gameObject().SetActive(false);
  }
  BuildUnlockItems();
  if (engine::Transform* t = bonusGroup.Get()) t->SetLocalScale(engine::Vec3(0));
  // Shows the progress from before this win first, so that the later tween has a visible distance
  // to fill.
  SetBonusDisplay(PreOpenBonusProgress);
  if (engine::GameObject* g = normalGroup.Get()) g->SetActive(false);
  if (engine::GameObject* g = x2Group.Get()) g->SetActive(false);

  // 2. What the level earned.
  const LevelRoot* root = GameController::ActiveRoot();
  std::map<MedalType, int> medals;
  if (root) {
    // Tallies the stack by kind: two golds and one bronze give gold 2 and bronze 1, and silver has
    // no entry.
    for (MedalType m : root->stack().GetStackedMedals()) ++medals[m];
  }
  const int coinAdd = WonCoins();
  const CoinConfig* config = CoinConfig::Instance();
  const int dailyCoinAdd =
      root && config ? config->CalculateDailyCoinAdd(coinAdd, root->levelIndex, root->levelType) : 0;

  // 3. The sequence.
  const engine::TweenId id(this, "anim");
  // Ends a run left from an earlier showing, which shares this id and would otherwise drive the
  // same parts alongside the new one.
  engine::Tweens::Kill(id);
  engine::Sequence seq = engine::Tweens::NewSequence().SetId(id).SetTarget(&gameObject());
  if (QuorvinExtra::TextSetter* t = title.Get())
    seq.Append(ScaleTo(t->transform(), 1, kTitleSeconds, engine::Ease::OutBack));
  seq.AppendInterval(kBreathSeconds);
  if (engine::Transform* t = summaryGroup.Get()) seq.Append(ScaleTo(*t, 1, 0.25f, engine::Ease::OutQuad));
  // A kind the level did not earn stays, faded, so the row always reads bronze, silver, gold.
  for (auto& [medal, counter] : counters) {
    const engine::Transform* group = counter ? counter->transform().parent() : nullptr;
    // Set in both directions: the groups live on between showings, so a kind faded last time must
    // be brought back to full when it is earned now.
    if (auto* fade = group ? group->gameObject().GetComponent<engine::CanvasGroup>() : nullptr)
      fade->alpha = medals.count(medal) > 0 ? 1.0f : kUnearnedAlpha;
  }
  for (const auto& [medal, n] : medals) {
    if (n < 1) continue;
    auto counter = std::find_if(counters.begin(), counters.end(), [m = medal](const auto& c) { return c.first == m; });
    // A kind without a counter in the layout is left out, and no time is spent on it.
    if (counter == counters.end() || !counter->second) continue;
    // One medal counts up in 0.2 seconds; two would take 0.4 and are capped at 0.3, as is any
    // higher number. The punch joined below uses the same length, so both end together.
    const float d = std::min(0.3f, 0.2f * static_cast<float>(n));
    seq.Append(CountTo(*counter->second, 0, static_cast<float>(n), d));
    seq.Join(engine::Tweens::PunchScale(counter->second->transform(), engine::Vec3(0.65f), d, 3, 1));
  }
  if (coinAdd < 1) {
    // No coins means no sound, count or daily coin, just a short pause to keep the rhythm.
    seq.AppendInterval(kBreathSeconds);
  } else {
    seq.AppendCallback([] {
      if (SoundController* sound = SoundController::Current()) sound->PlayCoinRun();
    });
    if (QuorvinExtra::TextSetter* coins = coinAddText.Get())
      seq.Append(CountTo(*coins, 0, static_cast<float>(coinAdd), kCoinCountSeconds));
    if (engine::Transform* g = coinAddGroup.Get())
      seq.Join(engine::Tweens::PunchScale(*g, engine::Vec3(0.35f), 0.35f, 3, 1));
    AppendDailyCoin(seq, dailyCoinAddText.Get(), dailyCoinAdd);
  }
  if (!unlockItems.empty()) {
    if (engine::Transform* t = unlockTitle.Get()) seq.Append(ScaleTo(*t, 1, 0.2f, engine::Ease::OutBack));
    for (const engine::Ref<WinUnlockContentItem>& item : unlockItems) {
      if (!item) continue;
      // Appended one after another, each with its own sound as it starts: the title and three
      // items take 0.2 + 3 x 0.3 = 1.1 seconds.
      seq.Append(ScaleTo(*item->root, 1, 0.3f, engine::Ease::OutBack).OnStart([] {
        if (SoundController* sound = SoundController::Current()) sound->PlayDing();
      }));
    }
  }
  if (engine::Transform* t = bonusGroup.Get()) seq.Append(ScaleTo(*t, 1, 0.2f, engine::Ease::OutBack));
  engine::Ref<GameWonUI> self(this);
  // The end value is read now, while the sequence is being built, whereas the callback below reads
  // the progress again when it runs.
  seq.Append(
      engine::Tweens::Float(PreOpenBonusProgress, GamePrefs::BonusLevelProgress(), kBonusFillSeconds, [self](float f) {
        if (self) self->SetBonusDisplay(f);
      }).SetTarget(&gameObject()));
  seq.AppendInterval(0.25f);
  seq.AppendCallback([self, coinAdd] {
    if (!self) return;
    const QuorvinExtra::PublishingConfig* publishing = QuorvinExtra::PublishingConfig::Instance();
    // A missing publishing config counts as ads being on.
    const bool adsEnabled = !publishing || publishing->adsEnabled;
    // No offer once the bonus level is due: its chest already takes the player's eye.
    if (coinAdd >= 1 && adsEnabled && GamePrefs::BonusLevelProgress() < 1) {
      self->ShowX2();
    } else {
      self->ShowNormal();
    }
  });
}

void GameWonUI::ShowX2() {
  if (engine::GameObject* g = normalGroup.Get()) g->SetActive(false);
  if (engine::GameObject* g = x2Group.Get()) g->SetActive(true);
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) {
    offer->AnimateShow(nullptr);
  } else {
    ShowNormal();  // a layout without the offer still lets the player go on
  }
}

// Every way to the buttons ends here: no offer made, an offer declined, an ad skipped or an ad
// watched. A layout without the normal group still gets the instant shop tap, set before the early
// return.
void GameWonUI::ShowNormal() {
  canInstantGoToShop = true;
  if (engine::GameObject* g = x2Group.Get()) g->SetActive(false);
  engine::GameObject* normal = normalGroup.Get();
  if (!normal) return;
  normal->SetActive(true);
  if (QuorvinExtra::Pulser* pulse = continueBtn.Get()) pulse->TurnOff(true);
  // A separate id from "anim": this method can be called from that sequence's last callback, and
  // killing "anim" here would stop the sequence that is running it.
  engine::Tweens::Kill(engine::TweenId(this, "normal"));
  engine::Sequence seq = engine::Tweens::NewSequence().SetId(engine::TweenId(this, "normal")).SetTarget(&gameObject());
  if (QuorvinExtra::Pulser* pulse = continueBtn.Get()) {
    pulse->transform().SetLocalScale(engine::Vec3(0));
    seq.Append(ScaleTo(pulse->transform(), 1, kButtonPopSeconds, engine::Ease::OutBack));
    // The pulse was turned off above and starts again only when the pop-in is over, so the two do
    // not overlap.
    seq.AppendCallback([p = engine::Ref<QuorvinExtra::Pulser>(pulse)] {
      if (p) p->TurnOn();
    });
  }
  if (engine::GameObject* replay = replayBtn.Get()) {
    replay->transform().SetLocalScale(engine::Vec3(0));
    // Follows the continue button, so replay starts after 0.4 seconds and is fully in after 0.8.
    seq.Append(ScaleTo(replay->transform(), 1, kButtonPopSeconds, engine::Ease::OutBack));
  }
}

void GameWonUI::OnWatchAdsGroupEvent(QuorvinExtra::WatchAdsGroup&, QuorvinExtra::WatchAdsGroup::Event evt) {
  // Any event other than the press is taken as declining.
  if (evt == QuorvinExtra::WatchAdsGroup::Event::PressAds) {
    OnAdsPressed();
  } else {
    OnAdsSkipped();
  }
}

void GameWonUI::OnAdsPressed() {
  // Presses are ignored while a request is open, and after it too, unless OnNoAds clears the flag
  // or the screen is shown anew.
  if (pressedAds) return;
  pressedAds = true;
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->PauseTimer();
  PlayButtonTap();
  rewarded_offer::Log("Reward ads pressed: x5");
  rewarded_offer::Ask(*this, QuorvinExtra::RewardedAdsType::MultiplyCoin, &GameWonUI::OnAdsWatched,
                      &GameWonUI::OnAdsSkipped, &GameWonUI::OnNoAds);
}

void GameWonUI::OnAdsWatched() {
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->AnimateHide(nullptr);
  rewarded_offer::Log("Reward ads watched: x5");
  if (GameController* gc = GameController::Current()) gc->OnX5CoinAdsWatched();
  // The buttons come in while the count runs.
  rewarded_offer::CountUpX5(coinAddText.Get(), WonCoins());
  ShowNormal();
}

// Serves both the declined offer and a skipped ad. It stays on this screen and brings in the
// buttons, where the bonus screen goes straight to the next level.
void GameWonUI::OnAdsSkipped() {
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads skipped: x5");
  ShowNormal();
}

void GameWonUI::OnNoAds() {
  // Reopens the offer for another press. The buttons are not brought in here, so the offer remains
  // the way on.
  pressedAds = false;
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads not available: x5");
  no_ads_notice::Show(*this, noAdsNotice.Get(), noAdsTimer_);
}
