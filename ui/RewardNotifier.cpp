/*
 * Turns a graded jump or a flip count into a sub-line, an optional title and a colour, then plays
 * them on one notice object. Both Queue overloads only build the texts; Show writes them and
 * starts the animation, whose end deactivates the notice. All runs share the id from SequenceId,
 * so there is one notice at a time and no waiting list, whatever the name Queue suggests.
 */
#include "ui/RewardNotifier.h"

#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "toolkit/ui/TextTemplate.h"
#include "ui/NoticePop.h"
#include "ui/ScreenParts.h"

using QuorvinExtra::TextTemplate;

void RewardNotifier::Describe(engine::FieldList<RewardNotifier>& f) {
  f.Add("jumpFormat", &RewardNotifier::jumpFormat)
      .Add("jumpSubFormat", &RewardNotifier::jumpSubFormat)
      .Add("flipFormat", &RewardNotifier::flipFormat)
      .Add("flipSubFormat", &RewardNotifier::flipSubFormat)
      .Add("inTime", &RewardNotifier::inTime)
      .Add("waitTime", &RewardNotifier::waitTime)
      .Add("outTime", &RewardNotifier::outTime)
      .Add("goodJumpColor", &RewardNotifier::goodJumpColor)
      .Add("perfectJumpColor", &RewardNotifier::perfectJumpColor);
}

void RewardNotifier::Awake() {
  screen_parts::Find(*this, "Noti", noti);
  screen_parts::Find(*this, "Noti/Counter", counter);
  screen_parts::Find(*this, "Noti/Title", title);
}

void RewardNotifier::Start() { Clear(); }

void RewardNotifier::Queue(const ActionRewardConfig::JumpActionEntry& jump) {
  using Result = ActionRewardConfig::JumpActionResult;
  // The grade's numeric value is the number of plus signs: a value of 3 gives "+++ jump" with the
  // default format. Values below zero are clamped, since a negative count would become a huge
  // string length.
  const int steps = static_cast<int>(jump.result);
  std::string count = TextTemplate::Format(jumpSubFormat, {std::string(steps > 0 ? steps : 0, '+')});
  engine::Color color = engine::Color::White();
  if (jump.result == Result::Perfect) color = perfectJumpColor;
  if (jump.result == Result::Good) color = goodJumpColor;
  // A bad take-off still names itself, but " jump" on its own would read like a glitch.
  if (jump.result == Result::Bad) count.clear();
  Show(count, TextTemplate::Format(jumpFormat, {std::string(engine::EnumToName(jump.result))}), color);
}

void RewardNotifier::Queue(int flips, const std::optional<ActionRewardConfig::FlipActionEntry>& flip) {
  // Stays empty without a grade, so the title setter can tell "no title" from an empty text.
  std::optional<std::string> name;
  if (flip) name = TextTemplate::Format(flipFormat, {std::string(engine::EnumToName(flip->result))});
  Show(TextTemplate::Format(flipSubFormat, {flips}), name, engine::Color::White());
}

void RewardNotifier::Clear() {
  // Only the notice part is switched off; the component's own object stays as it is and can show
  // the next notice.
  if (engine::RectTransform* n = noti.Get()) n->gameObject().SetActive(false);
}

void RewardNotifier::Show(const std::string& count, const std::optional<std::string>& titleText, engine::Color color) {
  if (QuorvinExtra::TextSetter* c = counter.Get()) c->Set(count);
  notice_pop::SetTitle(title.Get(), titleText, color);
  notice_pop::Play(gameObject(), SequenceId(), noti.Get(), {inTime, inCurve, waitTime, outTime, outCurve}, [this] {
    if (engine::RectTransform* shown = noti.Get()) shown->gameObject().SetActive(false);
  });
}
