#pragma once
// The in-game panel of the HUD, shown from her first tap until she lands or crashes: the zone caption
// (or the bonus caption), the level bar and the objective bar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/ui/TextSetter.h"
#include "ui/LevelBar.h"
#include "ui/ObjectiveBar.h"

class Cheerleader;

class GameMain : public engine::Component {
 public:
  /// Everything the panel shows; its active flag is the panel's visibility (layout part "Content").
  engine::Ref<engine::RectTransform> content;
  /// The zone caption of normal levels; its template words the number (layout part "Content/ZoneText").
  engine::Ref<QuorvinExtra::TextSetter> zoneText;
  /// The caption of bonus levels (layout part "Content/BonusZoneText").
  engine::Ref<QuorvinExtra::TextSetter> bonusZoneText;
  /// The cheerleaders of the level (layout part "Content/LevelBar").
  engine::Ref<LevelBar> levelBar;
  /// The flip objectives (layout part "Content/ObjectiveBar").
  engine::Ref<ObjectiveBar> objectiveBar;

  /// Finds the parts the designer did not set.
  void Awake() override;
  /// Shows or hides the panel.
  void Show(bool b);
  /// Fits the panel to the live level: the caption of its kind, the level bar (normal levels only), the
  /// objectives.
  void Setup();
  /// A new cheerleader: the objectives start over.
  void OnCheerCreated(Cheerleader& cheer);
  /// She landed: the level bar steps on.
  void OnCheerStacked(Cheerleader& cheer);

 private:
  void FindParts();

  bool partsFound_ = false;
};
