#pragma once
// The in-game HUD. Before the current cheerleader starts it shows the pre-play face (level, objectives,
// shop); from her first tap until she lands or crashes, the in-game face (zone, level bar, objective bar),
// with short notices for flips and jumps on top. The game controller and the level root feed it events.

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scoring/ActionRewardConfig.h"
#include "toolkit/ui/TextSetter.h"
#include "ui/CoinCorner.h"
#include "ui/FallResult.h"
#include "ui/FlipNotifier.h"
#include "ui/GameMain.h"
#include "ui/GamePreplay.h"
#include "ui/KeyCorner.h"
#include "ui/QuickNoti.h"
#include "ui/RewardNotifier.h"
#include "ui/StackResult.h"
#include "ui/UIBase.h"

class Cheerleader;

class GameUI : public UIBase<GameUI> {
 public:
  /// Seconds of game time between a landing and her result card.
  static constexpr float kStackResultDelay = 1.5f;
  /// The hint of the pre-play face.
  static constexpr const char* kTapHint = "TAP TO RUN";
  /// The hint while she runs and flies.
  static constexpr const char* kHoldHint = "HOLD TO FLIP";
  /// The hint while she hangs on a swing bar.
  static constexpr const char* kSwingHint = "TAP TO LET GO";
  /// The caption's value for a bonus level.
  static constexpr const char* kBonusCaption = GamePreplay::kBonusCaption;

  /// The pre-play view: level, objectives, daily coin, quick buttons, shop (layout part "Preplay").
  engine::Ref<GamePreplay> preplay;
  /// The pre-play view's level caption; its template words the number (layout part "Preplay/LevelText").
  engine::Ref<QuorvinExtra::TextSetter> levelText;
  /// The one-line hint for the next input (layout part "Hint"); in play it keeps its place in the layout.
  engine::Ref<engine::Text> hintText;
  /// Where the hint moves on the pre-play face, below her feet (layout part "PreplayHintSpot", an empty
  /// rect beside "Hint"); without it the hint keeps one place.
  engine::Ref<engine::RectTransform> preplayHintSpot;
  /// The in-game panel: zone, level bar, objective bar (layout part "InGame").
  engine::Ref<GameMain> inGame;
  /// The card after every landing (layout part "StackResult").
  engine::Ref<StackResult> stackResult;
  /// The notice after a crash (layout part "FallResult").
  engine::Ref<FallResult> fallResult;
  /// The notice of a graded take-off (layout part "RewardNotifier").
  engine::Ref<RewardNotifier> rewardNotifier;
  /// The notice of every completed flip (layout part "FlipNotifier").
  engine::Ref<FlipNotifier> flipNotifier;
  /// The coin balance in the corner (layout part "RightCorner/Coin").
  engine::Ref<QuorvinExtra::CoinCorner> coinCorner;
  /// The coin and key corners (layout part "RightCorner").
  engine::Ref<QuorvinExtra::CommonRightCorner> rightCorner;
  /// The notice of a reminder that fell due while the game runs (layout part "Reminder"), its words
  /// ("Reminder/Label").
  engine::Ref<QuickNoti> reminderNotice;
  engine::Ref<engine::Text> reminderText;
  /// The button that opens the settings panel, shown on the pre-play face (layout part "Settings").
  engine::Ref<engine::GameObject> settingsButton;

  /// True while the in-game face shows; false on the pre-play face.
  bool isInGame = false;
  /// The expression of the previous flip notice, so two notices in a row never repeat one.
  std::optional<std::string> lastFlipExpression;

  /// Binds "StartShopping" for the pre-play view's shop button.
  GameUI();

  /// Finds the parts the designer did not set.
  void Awake() override;
  /// Swaps the in-game hint while the current cheerleader hangs on a swing bar, and back when she lets go.
  void Update() override;

  /// Stops listening for reminders.
  void OnDestroy() override;
  /// A reminder fell due while the game runs: its words in the notice.
  void OnReminderDelivered(const std::string& body);

  /// A level was set up: back to the pre-play face with the notices cleared.
  void OnGameStart();
  /// The level was entered by a rewarded skip: straight to the in-game face (isInGame is left alone).
  void OnSkip();
  /// The settings button: opens the settings panel.
  static void OnSettingsPressed();
  /// Some cosmetic of the catalogue is new (unlocked by a win, not yet looked at in the shop).
  static bool AnyNewContent();
  /// Coins were added to the balance: the corner counts up by `amount`.
  void OnCoinsAdded(int amount);
  /// A new current cheerleader: the pre-play face waits for her first tap.
  void OnCheerCreated(Cheerleader& cheer);
  /// She started her run: the in-game face.
  void OnCheerBegin(Cheerleader& cheer);
  /// She landed on the stack: the level bar steps; her result card follows after kStackResultDelay.
  void OnCheerStacked(Cheerleader& cheer);
  /// She crashed: notices cleared, the fall notice.
  void OnCheerCrashed(Cheerleader& cheer);
  /// How her flight ended, as the level judged it: the fall notice words a fall and a crash apart.
  void OnCheerOutcome(bool fallen);
  /// She fell off: the same as a crash.
  void OnCheerFallen(Cheerleader& cheer);
  /// She completed a flip: the flip notice with her count and fresh words; the objective bar ticks what
  /// she earned.
  void OnCheerFlipping(Cheerleader& cheer);
  /// The flips of a flight were graded; the HUD shows nothing for it.
  void OnCheerFlipConcluded(Cheerleader& cheer, const std::optional<ActionRewardConfig::FlipActionEntry>& entry);
  /// Her take-off was graded: the jump notice.
  void OnCheerJumpRewarded(Cheerleader& cheer, const ActionRewardConfig::JumpActionEntry& entry);

  /// The words and colour of a flip notice for `flips`: a random expression of the matching entries other
  /// than `last` (none when there is no other), and the colour of a random entry (clear without entries).
  static std::pair<std::optional<std::string>, engine::Color> PickFlipNotice(const ActionRewardConfig& config,
                                                                             int flips,
                                                                             const std::optional<std::string>& last);

 protected:
  /// The corner shows the stored balance again.
  void OnShowing() override;

 private:
  /// Shows the in-game or the pre-play face; isInGame is for the callers to set.
  void SetFace(bool inGameFace);
  /// Puts the hint on the pre-play spot or back on its own place in the layout.
  void PlaceHint(engine::Text& hint, bool inGameFace);
  void HideResults();
  void ClearNotices();

  engine::RoutineHandle pendingResult_;
  bool lastFallen_ = false;
  int reminderToken_ = 0;
  struct HintPlace {
    engine::Vec2 anchorMin, anchorMax, position;
  };
  /// The hint's place in the layout, kept the first time it moves to the pre-play spot.
  std::optional<HintPlace> inGameHintPlace_;
};
