/*
 * Shows, for each medal, the flips it takes and whether it has been reached. FindParts makes one
 * group per medal child, Setup clears the ticks and writes the counters from the quest tracker,
 * and OnFlipRegistered ticks what a cheerleader's flips have earned. The ticked flag of a group
 * ties these together: once set, it keeps later flips from replaying the tick until Setup clears
 * it.
 */
#include "ui/ObjectiveBar.h"

#include <optional>

#include "cheer/Cheerleader.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "toolkit/ui/TextTemplate.h"
#include "ui/ScreenParts.h"

void ObjectiveBar::Awake() { FindParts(); }

void ObjectiveBar::FindParts() {
  // The bar sits in a panel that starts hidden, so Setup can come before Awake.
  if (partsFound_) return;
  partsFound_ = true;
  if (!groups.empty()) return;
  for (engine::Transform* child : transform().children()) {
    const std::optional<MedalType> medal = engine::EnumFromName<MedalType>(child->gameObject().name());
    // Children not named after a medal are passed over, so the layout may hold other pieces beside
    // the groups.
    if (!medal || *medal == MedalType::None) continue;
    MedalGroup group;
    group.medal = *medal;
    group.root = child->gameObject().GetComponent<engine::RectTransform>();
    if (engine::Transform* c = child->Find("Counter"))
      group.counter = c->gameObject().GetComponent<QuorvinExtra::TextSetter>();
    if (engine::Transform* t = child->Find("Tick")) group.tick = t->gameObject().GetComponent<engine::Image>();
    if (!group.counter || !group.tick) {
      engine::Log::Warning("ObjectiveBar '" + gameObject().name() + "': group \"" + child->gameObject().name() +
                           "\" lacks a Counter text setter or a Tick image; it shows without them");
    }
    groups.push_back(group);
  }
  if (groups.empty()) {
    engine::Log::Warning("ObjectiveBar '" + gameObject().name() +
                         "': no child named Bronze, Silver or Gold in its layout; the bar shows nothing");
  }
}

void ObjectiveBar::Setup() {
  FindParts();
  const LevelRoot* root = GameController::ActiveRoot();
  for (MedalGroup& group : groups) {
    Tick(group, false, false);
    if (root && root->questTracker) SetCounter(group, root->questTracker->quest.GetFlips(group.medal), false);
  }
}

void ObjectiveBar::OnFlipRegistered(Cheerleader& cheer) {
  FindParts();
  const LevelRoot* root = GameController::ActiveRoot();
  if (!root || !root->questTracker) return;
  const MedalType earned = root->questTracker->GetMedal(cheer.flips());
  for (MedalGroup& group : groups) {
    // Medals are compared by enum value, so a better one includes the lesser ones: earning Silver
    // straight away ticks Bronze and Silver and leaves Gold for later.
    if (group.ticked || static_cast<int>(earned) < static_cast<int>(group.medal)) continue;
    Tick(group, true, true);
    Punch(group);
  }
}

void ObjectiveBar::Tick(MedalGroup& group, bool on, bool animated) {
  // Recorded even without a tick image, so the medal still counts as handled.
  group.ticked = on;
  engine::Image* tick = group.tick.Get();
  if (!tick) return;
  // An older tween on this image would go on writing over the scale set here.
  engine::Tweens::Kill(engine::TweenId(tick));
  engine::Transform& t = tick->transform();
  t.SetLocalScale(engine::Vec3(on ? 1.0f : 0.0f));
  if (!animated) return;
  // The animation starts from the opposite end; OutBack runs a little past the target before
  // settling, so a new tick briefly swells beyond full size.
  t.SetLocalScale(engine::Vec3(on ? 0.0f : 1.0f));
  engine::Tweens::Scale(t, on ? 1.0f : 0.0f, kTickTime).SetEase(engine::Ease::OutBack).SetId(engine::TweenId(tick));
}

std::string ObjectiveBar::TwoLineCounter(int value) {
  return QuorvinExtra::TextTemplate::Format(
      "{0}\n<size=20>{1}</size>", {QuorvinExtra::TextArg(value), QuorvinExtra::TextArg(value > 1 ? "flips" : "flip")});
}

void ObjectiveBar::SetCounter(MedalGroup& group, int value, bool allowAnimation) {
  const int previous = group.currentValue;
  group.currentValue = value;
  if (QuorvinExtra::TextSetter* counter = group.counter.Get()) {
    const LevelRoot* root = GameController::ActiveRoot();
    // Indices 0 and 1, the first two levels, spell out the word under the number; later levels
    // show the number alone.
    if (root && root->levelIndex <= 1) {
      counter->Set(TwoLineCounter(value));
    } else {
      counter->Set(value);
    }
  }
  engine::RectTransform* r = group.root.Get();
  if (!r) return;
  r->transform().SetLocalScale(engine::Vec3(1.0f));
  // A punch needs a changed value as well as permission; Setup passes false, so counters are
  // filled in without motion.
  if (previous != value && allowAnimation) Punch(group);
}

void ObjectiveBar::Punch(MedalGroup& group) {
  engine::RectTransform* r = group.root.Get();
  if (!r) return;
  // The id is the group's own root, so punching one medal leaves the punches of the others
  // running.
  engine::Tweens::Kill(engine::TweenId(r));
  engine::Tweens::PunchScale(r->transform(), engine::Vec3(kPunchScale), kPunchTime, 7, 1.0f).SetId(engine::TweenId(r));
}
