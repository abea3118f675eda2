/*
 * Fills in a flip notice and plays it once; the animation and Clear share one tween identifier, so
 * clearing stops whichever notice is running.
 */
#include "ui/FlipNotifier.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "ui/NoticePop.h"
#include "ui/ScreenParts.h"

void FlipNotifier::Describe(engine::FieldList<FlipNotifier>& f) {
  f.Add("inTime", &FlipNotifier::inTime)
      .Add("waitTime", &FlipNotifier::waitTime)
      .Add("outTime", &FlipNotifier::outTime);
}

void FlipNotifier::Awake() {
  screen_parts::Find(*this, "Noti", noti);
  screen_parts::Find(*this, "Noti/Counter", counter);
  screen_parts::Find(*this, "Noti/Title", title);
}

void FlipNotifier::Start() { Clear(); }

void FlipNotifier::Queue(int flips, const std::optional<std::string>& exp, engine::Color col) {
  if (QuorvinExtra::TextSetter* c = counter.Get()) c->Set(flips);
  notice_pop::SetTitle(title.Get(), exp, col);
  // With the default times a notice lasts 0.25 + 1.25 + 0.25 = 1.75 s of game time, then Clear
  // hides it.
  notice_pop::Play(gameObject(), SequenceId(), noti.Get(), {inTime, inCurve, waitTime, outTime, outCurve},
                   [this] { Clear(); });
}

void FlipNotifier::Clear() {
  if (engine::RectTransform* n = noti.Get()) n->gameObject().SetActive(false);
  engine::Tweens::Kill(SequenceId());
}
