#pragma once
// The bar of the in-game panel with the level's bronze, silver and gold flip objectives: each shows the
// flips it needs and ticks off, with a punch, once the cheerleader in flight has flipped enough.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scoring/MedalType.h"
#include "toolkit/ui/TextSetter.h"

class Cheerleader;

class ObjectiveBar : public engine::Component {
 public:
  /// Seconds a tick takes to pop in or out.
  static constexpr float kTickTime = 0.25f;
  /// Extra scale of a group's punch, in every axis.
  static constexpr float kPunchScale = 0.2f;
  /// Seconds a group's punch lasts.
  static constexpr float kPunchTime = 0.5f;

  /// One medal's objective.
  struct MedalGroup {
    /// The medal this group stands for (designer-set).
    MedalType medal = MedalType::None;
    /// The group, punched when it changes.
    engine::Ref<engine::RectTransform> root;
    /// The flips the medal needs (the group's child "Counter").
    engine::Ref<QuorvinExtra::TextSetter> counter;
    /// The check mark (the group's child "Tick").
    engine::Ref<engine::Image> tick;
    /// True once the current cheerleader has earned this medal.
    bool ticked = false;
    /// The value the counter shows.
    int currentValue = 0;
  };

  /// The objectives, in the layout's order; filled on waking from the children named by their medal.
  std::vector<MedalGroup> groups;

  /// Finds a group for every child named "Bronze", "Silver" or "Gold".
  void Awake() override;
  /// A new cheerleader: every group unticked, its counter at its medal's flips for the live level.
  void Setup();
  /// She completed a flip: ticks every group whose medal her flips have earned.
  void OnFlipRegistered(Cheerleader& cheer);

  /// The counter's text in the first two levels, which also name the unit: the value, then the small
  /// word "flip" or "flips".
  static std::string TwoLineCounter(int value);

 private:
  void FindParts();
  void Tick(MedalGroup& group, bool on, bool animated);
  void SetCounter(MedalGroup& group, int value, bool allowAnimation);
  static void Punch(MedalGroup& group);

  bool partsFound_ = false;
};
