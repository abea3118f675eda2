/*
 * Turns pointer events into a press state and clicks, and derives the button's look from that
 * state. Three private fields follow a single finger; the pointer handlers update them and then
 * call ApplyVisual, which LateUpdate also runs so that outside changes show. Clicks take a
 * separate path through Click, which checks that the button is usable, runs the named operation
 * and then raises the event.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiOperationTarget.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::Describe(FieldList<Button>& f) {
  f.Add("onClick", &Button::onClickOperation)
      .Add("interactable", &Button::interactable)
      .Add("transition", &Button::transition)
      .Add("normalColor", &Button::normalColor)
      .Add("pressedColor", &Button::pressedColor)
      .Add("disabledColor", &Button::disabledColor)
      .Add("pressedScale", &Button::pressedScale);
}
namespace {

// Climbs from the object to its root, putting each parent's name in front, so the warning reads
// like "Root/Panel/Play".
std::string PathOf(const GameObject& g) {
  std::string path = g.name();
  for (const Transform* t = g.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

void Button::Awake() {
  RectTransform::Ensure(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyVisual(); }

// Climbs from the button's own object upwards, skipping disabled groups. A group's own lock is
// tested before its ignoreParentGroups, so such a group can still block the button, but nothing
// above it can.
bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

void Button::ApplyVisual() {
  const bool tints = transition == ButtonTransition::ColorTint || transition == ButtonTransition::ColorTintAndScale;
  const bool scales = transition == ButtonTransition::Scale || transition == ButtonTransition::ColorTintAndScale;
  const bool usable = isActiveAndEnabled() && IsInteractable();
  if (Graphic* g = targetGraphic.Get()) {
    // Order matters: unusable outranks pressed, so a button locked while held shows its disabled
    // tint at once.
    g->tint = !tints ? Color::White() : !usable ? disabledColor : isPressed() ? pressedColor : normalColor;
  }
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    rt->feedbackScale = Vec2(scales && usable && isPressed() ? pressedScale : 1.0f);
  }
}

// Without clearing the press, a button disabled while held would come back still held, and
// OnPointerDown would refuse new fingers.
void Button::OnDisable() {
  down_ = inside_ = false;
  pointer_ = -1;
  if (Graphic* g = targetGraphic.Get()) g->tint = Color::White();
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->feedbackScale = Vec2(1.0f);
}

// Interactable can change through a canvas group far up the tree; re-reading it once a frame is cheaper
// than having every group notify every button below it.
void Button::LateUpdate() { ApplyVisual(); }

void Button::OnPointerEnter(const PointerEventData& e) {
  if (down_ && e.pointerId == pointer_) inside_ = true;
  ApplyVisual();
}

// Only the inside flag drops: the finger still owns the button, so sliding back on shows it
// pressed again.
void Button::OnPointerExit(const PointerEventData& e) {
  if (e.pointerId == pointer_) inside_ = false;
  ApplyVisual();
}

void Button::OnPointerDown(const PointerEventData& e) {
  if (down_ || !IsInteractable()) return;  // a second finger does not take over a held button
  down_ = inside_ = true;
  pointer_ = e.pointerId;
  ApplyVisual();
}

void Button::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  down_ = inside_ = false;
  pointer_ = -1;
  ApplyVisual();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // The operation may destroy this button, so the reference is tested before the member event is
  // touched.
  Ref<Button> self(this);
  if (!onClickOperation.empty()) CallOperation();
  if (self) onClick.Invoke();
}

// The nearest object gets the first chance. A target that returns false passes the name on up the
// tree, and the first to return true ends the search.
void Button::CallOperation() {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->IsAlive()) continue;
      auto* target = dynamic_cast<UiOperationTarget*>(c.get());
      if (target && target->InvokeOperation(onClickOperation)) return;
    }
  }
  if (UiSystem* ui = Engine::Current().FindService<UiSystem>()) {
    if (ui->InvokeOperation(onClickOperation)) return;
  }
  Log::Warning("Button '" + PathOf(gameObject()) + "': no operation named '" + onClickOperation +
               "' is bound; the screen should call BindOperation(\"" + onClickOperation +
               "\", ...) when it is created");
}

}  // namespace engine
