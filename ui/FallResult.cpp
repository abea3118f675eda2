/*
 * Shows the notice after a failed attempt: SetKind words and colours the banner, while Show picks
 * the title and pops it in. The title prefers a hint drawn from the cheerleader's fall facts and
 * falls back to a random expression.
 */
#include "ui/FallResult.h"

#include "cheer/Cheerleader.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/GameConfig.h"
#include "game/GameController.h"
#include "game/StringResources.h"
#include "ui/ScreenParts.h"

void FallResult::Awake() {
  screen_parts::Find(*this, "Title", title);
  screen_parts::Find(*this, "Banner", banner);
}

void FallResult::SetKind(bool fallen) {
  // Looked up here as well, so the banner can be worded before Awake has run.
  screen_parts::Find(*this, "Banner", banner);
  engine::Text* b = banner.Get();
  if (!b) return;
  b->text = fallen ? kFallBanner : kCrashBanner;
  b->color = fallen ? engine::Color(1.0f, 0.69f, 0.13f, 1) : engine::Color(1.0f, 0.36f, 0.48f, 1);
}

void FallResult::Show() {
  gameObject().SetActive(true);
  QuorvinExtra::TextSetter* t = title.Get();
  if (!t) return;
  const StringResources* strings = StringResources::Instance();
  // Why she fell, when her contacts show it; otherwise one of the cheering-up words.
  const LevelRoot* root = GameController::ActiveRoot();
  const Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  const GameConfig* config = GameConfig::Instance();
  // Stands in when no config is loaded, so the hint still gets a swing guide level.
  const GameConfig defaults;
  const std::optional<std::string> hint = StringResources::GetSpecialExpresions(
      cheer ? cheer->GetFallFacts() : std::nullopt, (config ? *config : defaults).swingGuideEasyLevel);
  t->OverrideSet(hint ? *hint : PickExpression(strings ? strings->loseExpressions : std::vector<std::string>{}));
  engine::Transform& tt = t->transform();
  engine::Tweens::KillTarget(tt);
  // Starts from nothing after any older pop-in is stopped, so the title stays invisible through
  // the delay on each showing.
  tt.SetLocalScale(engine::Vec3(0));
  engine::Tweens::Scale(tt, 1.0f, time).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

void FallResult::Hide() { gameObject().SetActive(false); }

std::string FallResult::PickExpression(const std::vector<std::string>& expressions) {
  if (expressions.empty()) return kDefaultExpression;
  // Both ends are included, hence size - 1: three entries draw 0, 1 or 2.
  return expressions[engine::Random::RangeInclusive(0, static_cast<int>(expressions.size()) - 1)];
}
