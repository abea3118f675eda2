/*
 * Fills the result card from a cheerleader's medal and her level's counters, then animates it in.
 * Show restarts the animation from zero however often it is called, and the continue button hides
 * the card before handing control to the game controller.
 */
#include "ui/StackResult.h"

#include "cheer/Cheerleader.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "services/SoundController.h"
#include "ui/ScreenParts.h"

namespace {

constexpr float kPopSeconds = 0.4f;
constexpr float kButtonPopSeconds = 0.3f;
// The button comes last so a tap meant for the field right after the landing does not skip the card.
constexpr float kButtonDelay = 0.8f;

// Scale zero is set at once, so the part stays invisible through its delay; OutBack then
// overshoots full size a little before settling. The tween id must match the one Show kills.
void PopIn(engine::Transform* t, float seconds, float delay, const StackResult& card) {
  if (!t) return;
  t->SetLocalScale(engine::Vec3(0));
  engine::Tweens::Scale(*t, 1.0f, seconds)
      .SetEase(engine::Ease::OutBack)
      .SetDelay(delay)
      .SetId(engine::TweenId(&card, "scale"));
}

}  // namespace

StackResult::StackResult() {
  BindOperation("OnContinuePressed", [this] { OnContinuePressed(); });
}

void StackResult::Awake() {
  screen_parts::Find(*this, "Title", title);
  screen_parts::Find(*this, "Medal", medalGroup);
  screen_parts::Find(*this, "Medal/Image", medalImage);
  screen_parts::Find(*this, "Buttons", btnGroup);
}

void StackResult::Show(Cheerleader& cheer) {
  gameObject().SetActive(true);
  const MedalType medal = cheer.medal();
  const LevelRoot* root = cheer.levelRoot.Get();
  bool raw = false;
  // Without a level root both counters are 0. The count then is not 1, so the first-landing title
  // is not chosen.
  const std::string text =
      TitleFor(medal, root ? root->levelIndex : 0, root ? root->stack().userStackedCount() : 0, raw);
  if (QuorvinExtra::TextSetter* t = title.Get()) {
    if (raw) {
      t->OverrideSet(text);
    } else {
      t->Set(text);
    }
  }
  if (engine::Image* image = medalImage.Get()) image->color = MedalColor(medal);
  if (engine::Transform* group = medalGroup.Get()) group->gameObject().SetActive(medal != MedalType::None);

  // Tweens left from an earlier Show would otherwise drive the same scales as the new ones.
  engine::Tweens::Kill(engine::TweenId(this, "scale"));
  PopIn(title ? &title->transform() : nullptr, kPopSeconds, 0, *this);
  PopIn(medalGroup.Get(), kPopSeconds, 0, *this);
  // Title and medal are full size after 0.4 s, the button after 0.8 + 0.3 = 1.1 s.
  PopIn(btnGroup.Get(), kButtonPopSeconds, kButtonDelay, *this);
  if (SoundController* sound = SoundController::Current()) sound->PlaySwipeHeavy();
}

void StackResult::Hide() { gameObject().SetActive(false); }

void StackResult::OnContinuePressed() {
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  // Hidden first, so a card the controller might show again is not hidden afterwards.
  Hide();
  if (GameController* gc = GameController::Current()) gc->OnContinuePressed();
}

std::string StackResult::TitleFor(MedalType medal, int levelIndex, int userStackedCount, bool& raw) {
  // At level index 0 with a count of 1 the fixed title wins even over a gold medal; with a count
  // of 2 the medal decides.
  raw = levelIndex == 0 && userStackedCount == 1;
  if (raw) return kFirstLandingTitle;
  return medal == MedalType::None ? kNoMedalTitle : MedalTypeName(medal);
}

engine::Color StackResult::MedalColor(MedalType medal) {
  switch (medal) {
    case MedalType::Gold: return engine::Color(1.0f, 0.83f, 0.23f, 1);
    case MedalType::Silver: return engine::Color(0.82f, 0.86f, 0.92f, 1);
    case MedalType::Bronze: return engine::Color(0.85f, 0.53f, 0.3f, 1);
    case MedalType::None: break;
  }
  return engine::Color::White();
}
