#pragma once
// The HUD's face before the current cheerleader starts: the level number (or "BONUS"), the medal
// objectives with their coins, the daily-coin counter, and two columns of quick buttons, one of which opens
// the shop (its dot tells of new items). The very first level shows none of it but the hint, so nothing
// distracts from the first tap.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiOperationTarget.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/TextSetter_TMP.h"
#include "ui/LevelQuestDrawer.h"

class GamePreplay : public engine::Component, public engine::UiOperationTarget {
 public:
  /// A quick button and the panel it toggles.
  struct QuickButtonContent {
    /// The button's object.
    engine::Ref<engine::GameObject> button;
    /// The panel it shows and hides (the button's child "Panel"); may be absent.
    engine::Ref<engine::GameObject> content;
    /// The button opens the shop (the button named "Shop").
    bool isShop = false;
    /// Whether the panel shows when the view is enabled.
    bool startEnabled = false;
  };

  /// Seconds of the view's fade in and out, and of a panel's slide.
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kSlideSeconds = 0.2f;
  /// Canvas units a panel slides in from.
  static constexpr float kSlideDistance = 40;
  /// The caption's value for a bonus level.
  static constexpr const char* kBonusCaption = "BONUS";

  /// Whether any item of the content catalogue is new; the shop fills it in. Unset, no dot shows.
  static inline std::function<bool()> anyContentNew;

  engine::Ref<QuorvinExtra::TextSetter> levelText;  ///< "LevelText"
  engine::Ref<engine::Transform> justHides;         ///< "JustHides": hidden in the first level
  engine::Ref<engine::GameObject> leftiesObj;       ///< "Lefties"
  engine::Ref<engine::GameObject> rightiesObj;      ///< "Righties"
  std::vector<QuickButtonContent> lefties;
  std::vector<QuickButtonContent> righties;
  engine::Ref<LevelQuestDrawer> questDrawer;                ///< "JustHides/Quest"
  engine::Ref<engine::GameObject> newsDot;                  ///< "Lefties/Shop/Face/NewsDot"
  engine::Ref<QuorvinExtra::TextSetter_TMP> dailyCoinText;  ///< "JustHides/DailyCoin/Value"
  /// Whether the view is meant to show; its buttons do nothing while false.
  bool isActive = false;

  /// Binds "OnShopPressed" and "OnGuidePressed".
  GamePreplay();

  void Awake() override;
  /// Puts every panel back to its start state and refreshes the news dot.
  void OnEnable() override;

  /// Shows the view for the live level (fades in), or fades it out.
  void Show(bool on);
  /// Gone at once, in this frame.
  void InstantHide();
  /// A quick button of a column was pressed: its panel toggles and the column's others close.
  void OnLeftyButtonPressed(engine::GameObject& go);
  void OnRightyButtonPressed(engine::GameObject& go);
  /// Opens the shop.
  void OnShopPressed();
  /// Opens the how-to-play guide.
  void OnGuidePressed();

 private:
  void FindParts();
  void CollectColumn(engine::GameObject* column, std::vector<QuickButtonContent>& into, bool left);
  void PressIn(std::vector<QuickButtonContent>& column, engine::GameObject& go, float slideFrom);
  void RefreshNewsDot();
  void RefreshBonusPanel();
  void Fade(float to);

  engine::Ref<engine::CanvasGroup> group_;
  std::map<const engine::RectTransform*, engine::Vec2> homes_;
  bool partsFound_ = false;
};
