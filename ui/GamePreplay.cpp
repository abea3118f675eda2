/*
 * Runs the screen seen before a run: it looks up its parts by layout path, fills them from the
 * live level and the saved preferences, and turns presses on two button columns into sliding
 * panels. FindParts is called from Awake, OnEnable and Show, so it does not matter which of them
 * comes first. Show sets isActive, which gates the presses, and hands over to Fade, which moves
 * the canvas group's alpha and switches its touch handling. Parts are tested where they are used,
 * so a layout may leave some out and the rest keeps working.
 */
#include "ui/GamePreplay.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"
#include "game/LevelRoot.h"
#include "services/SoundController.h"
#include "toolkit/ui/PopupManager.h"
#include "ui/GuidePopup.h"
#include "ui/ScreenParts.h"
#include "ui/ShopUI.h"
#include "ui/UIController.h"

GamePreplay::GamePreplay() {
  // The isActive test sits in the binding because OnShopPressed and OnGuidePressed do not make it
  // themselves; a direct call goes through even on a hidden view.
  BindOperation("OnShopPressed", [this] {
    if (isActive) OnShopPressed();
  });
  BindOperation("OnGuidePressed", [this] {
    if (isActive) OnGuidePressed();
  });
}

void GamePreplay::Awake() { FindParts(); }

void GamePreplay::FindParts() {
  if (partsFound_) return;
  // Set before the lookups, so a part absent now is not searched for again on a later call.
  partsFound_ = true;
  screen_parts::Find(*this, "LevelText", levelText);
  screen_parts::Find(*this, "JustHides", justHides);
  screen_parts::Find(*this, "Lefties", leftiesObj);
  screen_parts::Find(*this, "Righties", rightiesObj);
  screen_parts::Find(*this, "JustHides/Quest", questDrawer);
  screen_parts::Find(*this, "Lefties/Shop/Face/NewsDot", newsDot);
  screen_parts::Find(*this, "JustHides/DailyCoin/Value", dailyCoinText);
  group_ = gameObject().GetComponent<engine::CanvasGroup>();
  // CollectColumn both fills the list and adds the click listeners, so a list that already has
  // entries skips both.
  if (lefties.empty()) CollectColumn(leftiesObj.Get(), lefties, true);
  if (righties.empty()) CollectColumn(rightiesObj.Get(), righties, false);
}

// Takes the column's direct children that carry a Button, in child order. startEnabled keeps its
// default of false, so OnEnable closes the panels gathered here.
void GamePreplay::CollectColumn(engine::GameObject* column, std::vector<QuickButtonContent>& into, bool left) {
  if (!column) return;
  engine::Transform& t = column->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->gameObject();
    engine::Button* button = child.GetComponent<engine::Button>();
    if (!button) continue;
    QuickButtonContent entry;
    entry.button = &child;
    if (engine::Transform* panel = child.transform().Find("Panel")) entry.content = &panel->gameObject();
    entry.isShop = child.name() == "Shop";
    into.push_back(entry);
    // The view or the button may be gone by the time of a click, hence the references tested
    // inside instead of a bare this.
    button->onClick.Add([self = engine::Ref<GamePreplay>(this), go = engine::Ref<engine::GameObject>(&child), left] {
      if (!self || !go) return;
      if (left) {
        self->OnLeftyButtonPressed(*go);
      } else {
        self->OnRightyButtonPressed(*go);
      }
    });
  }
}

void GamePreplay::OnEnable() {
  FindParts();
  for (auto* column : {&lefties, &righties}) {
    for (const QuickButtonContent& e : *column) {
      if (engine::GameObject* c = e.content.Get()) c->SetActive(e.startEnabled);
    }
  }
  RefreshNewsDot();
}

void GamePreplay::RefreshNewsDot() {
  // Calling an empty std::function throws, so it is tested before the call.
  if (engine::GameObject* dot = newsDot.Get()) dot->SetActive(anyContentNew && anyContentNew());
}

void GamePreplay::RefreshBonusPanel() {
  // Clamped so that the bar and the number agree: 1.3 counts as 1 and shows 100, -0.2 counts as 0.
  const float progress = std::min(1.0f, std::max(0.0f, GamePrefs::BonusLevelProgress()));
  if (engine::Transform* fill = transform().Find("Righties/Bonus/Panel/Bar/Fill")) {
    if (engine::Image* img = fill->gameObject().GetComponent<engine::Image>()) img->fillAmount = progress;
  }
  if (engine::Transform* value = transform().Find("Righties/Bonus/Panel/Value")) {
    if (auto* text = value->gameObject().GetComponent<QuorvinExtra::TextSetter>())
      text->Set(static_cast<int>(std::floor(progress * 100)));
  }
}

// Touch handling switches at once, while alpha takes kFadeSeconds to follow. The fade starts from
// the current alpha, so turning back halfway does not jump.
void GamePreplay::Fade(float to) {
  engine::CanvasGroup* group = group_.Get();
  if (!group) return;
  // Hidden, the view lets every touch through to the play field.
  group->blocksRaycasts = to > 0;
  group->interactable = to > 0;
  // An earlier fade has to stop first, or two tweens would write alpha in the same frames.
  engine::Tweens::Kill(engine::TweenId(this, "fade"));
  engine::Ref<engine::CanvasGroup> g(group);
  engine::Tweens::Float(group->alpha, to, kFadeSeconds,
                        [g](float a) {
                          if (g) g->alpha = a;
                        })
      .SetId(engine::TweenId(this, "fade"))
      .SetTarget(&gameObject());
}

void GamePreplay::Show(bool on) {
  FindParts();
  isActive = on;
  if (!on) {
    // The view fades, but the caption and the decorations below vanish at once.
    Fade(0);
    if (QuorvinExtra::TextSetter* caption = levelText.Get()) caption->gameObject().SetActive(false);
    if (engine::Transform* decorations = justHides.Get()) decorations->gameObject().SetActive(false);
    return;
  }
  if (LevelQuestDrawer* quest = questDrawer.Get()) quest->UpdateInfo();
  const LevelRoot* root = GameController::ActiveRoot();
  // levelIndex counts from 0, so index 0 is the first level and index 4 is captioned 5. Without a
  // live level both flags are false and the view looks as it does in the first level.
  const bool notFirst = root && root->levelIndex >= 1;
  // The first bonus level counts from 0 as well, but it is no tutorial: it shows its caption.
  const bool bonus = root && root->levelType == LevelType::Bonus;
  if (QuorvinExtra::TextSetter* caption = levelText.Get()) {
    caption->gameObject().SetActive(notFirst || bonus);
    if (bonus) {
      caption->OverrideSet(kBonusCaption);
    } else if (root) {
      caption->Set(root->levelIndex + 1);
    }
  }
  const bool sides = notFirst || bonus;
  if (engine::Transform* decorations = justHides.Get()) decorations->gameObject().SetActive(sides);
  if (engine::GameObject* l = leftiesObj.Get()) l->SetActive(sides);
  if (engine::GameObject* r = rightiesObj.Get()) r->SetActive(sides);
  if (QuorvinExtra::TextSetter_TMP* daily = dailyCoinText.Get()) daily->Set(GamePrefs::DailyCoin());
  // Show leaves the view's own object enabled or disabled as it was, so it cannot count on
  // OnEnable to bring the dot up to date.
  RefreshNewsDot();
  RefreshBonusPanel();
  Fade(1);
}

// Fade(0) is used for its touch switch and for ending a running fade; its own tween is then killed
// and alpha set directly. isActive and the caption stay as they are, so Show(false) belongs before
// it, as in GameUI::OnSkip.
void GamePreplay::InstantHide() {
  Fade(0);
  engine::Tweens::Kill(engine::TweenId(this, "fade"));
  if (engine::CanvasGroup* group = group_.Get()) group->alpha = 0;
}

void GamePreplay::PressIn(std::vector<QuickButtonContent>& column, engine::GameObject& go, float slideFrom) {
  if (!isActive) return;
  for (const QuickButtonContent& e : column) {
    engine::GameObject* content = e.content.Get();
    if (!content) continue;
    // Read before SetActive changes the answer. With panel A open, pressing B closes A and opens
    // B; pressing B again finds it active and closes it.
    const bool show = e.button.Get() == &go && !content->activeSelf();
    content->SetActive(show);
    if (!show) continue;
    engine::RectTransform* rect = content->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // The slide runs on its own offset from the authored place, so quick presses never make it drift.
    engine::Tweens::Kill(engine::TweenId(rect, "slide"));
    // emplace keeps an existing entry, so home is the position read at the first opening. Reading
    // it anew in mid-slide, say 15 units off, would make that the resting place.
    const engine::Vec2 home = homes_.emplace(rect, rect->anchoredPosition).first->second;
    engine::Ref<engine::RectTransform> r(rect);
    engine::Tweens::Float(slideFrom, 0, kSlideSeconds,
                          [r, home](float dx) {
                            if (r) r->anchoredPosition = home + engine::Vec2(dx, 0);
                          })
        .SetId(engine::TweenId(rect, "slide"))
        .SetTarget(content);
  }
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  // A separate pass, because the one above skips entries without a panel and panels that just
  // closed; the shop opens in those cases too.
  for (const QuickButtonContent& e : column) {
    if (e.button.Get() == &go && e.isShop) OnShopPressed();
  }
}

// The sign sets the side: left panels start at -40 and move right to 0, right panels start at +40
// and move left.
void GamePreplay::OnLeftyButtonPressed(engine::GameObject& go) { PressIn(lefties, go, -kSlideDistance); }

void GamePreplay::OnRightyButtonPressed(engine::GameObject& go) { PressIn(righties, go, kSlideDistance); }

void GamePreplay::OnShopPressed() {
  GameController* gc = GameController::Current();
  if (!gc) return;
  // Without a shop screen the view would hide and leave nothing to go back from.
  if (!ShopUI::Current()) {
    engine::Log::Warning("GamePreplay: the game has no shop screen; the shop button does nothing");
    return;
  }
  gc->StartShopping();
}

void GamePreplay::OnGuidePressed() {
  UIController* ui = UIController::Current();
  // The condition itself opens the guide: ShowPopup runs once the controller and its popup manager
  // are known to exist. One warning covers all three ways to fail.
  if (!ui || !ui->popupManager || !ui->popupManager->ShowPopup<GuidePopup>()) {
    engine::Log::Warning("GamePreplay: the guide has no layout among the popups; it cannot open");
  }
}
