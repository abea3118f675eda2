/*
 * Plays a notice as one tween sequence: fade in, hold, fade out, deactivate. The sequence carries
 * the component's own id, which lets a new Show or a Hide kill the run in progress.
 */
#include "ui/QuickNoti.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void QuickNoti::Describe(engine::FieldList<QuickNoti>& f) {
  f.Add("fadeTime", &QuickNoti::fadeTime);
  f.Add("waitTime", &QuickNoti::waitTime);
}

engine::CanvasGroup* QuickNoti::Group() {
  if (!canvasGroup) canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  return canvasGroup.Get();
}

void QuickNoti::Show() {
  // An earlier run must die first, or its closing callback would deactivate the notice in the
  // middle of the new run.
  engine::Tweens::Kill(engine::TweenId(this));
  gameObject().SetActive(true);
  engine::CanvasGroup* group = Group();
  if (!group) return;
  group->alpha = 0;
  engine::Ref<engine::CanvasGroup> g(group);
  auto fade = [g](float from, float to, float seconds) {
    return engine::Tweens::Float(from, to, seconds, [g](float a) {
      if (g) g->alpha = a;
    });
  };
  engine::Sequence s = engine::Tweens::NewSequence().SetId(engine::TweenId(this)).SetTarget(&gameObject());
  // With the default times this takes 0.15 + 1 + 0.15 = 1.3 seconds.
  s.Append(fade(0, 1, fadeTime)).AppendInterval(waitTime).Append(fade(1, 0, fadeTime));
  s.AppendCallback([self = engine::Ref<QuickNoti>(this)] {
    if (self) self->gameObject().SetActive(false);
  });
}

void QuickNoti::Hide() {
  engine::Tweens::Kill(engine::TweenId(this));
  gameObject().SetActive(false);
}
