#pragma once
// A pressable UI element: pressed feedback (colour tint and/or scale) while a finger holds it, and a
// click when the finger lifts over it. A click calls the layout-bound operation by name (looked up on
// the button's object and its parents, then on the UiSystem), then the onClick listeners.

#include <string>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// How a button shows that it is pressed.
enum class ButtonTransition { None, ColorTint, Scale, ColorTintAndScale };

class Button : public Component, public IPointerHandler {
 public:
  /// False: the button ignores touches and shows its disabled tint.
  bool interactable = true;
  /// Layout and template fields: onClick, interactable, transition, normalColor, pressedColor,
  /// disabledColor, pressedScale.
  static void Describe(FieldList<Button>& f);
  /// How the pressed state shows.
  ButtonTransition transition = ButtonTransition::ColorTint;
  /// Tint of the target graphic when idle.
  Color normalColor = Color::White();
  /// Tint while a finger holds the button.
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  /// Tint while the button (or a canvas group above it) is not interactable.
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Scale while pressed (Scale transitions), 0..1.
  float pressedScale = 0.92f;
  /// The graphic that is tinted; the object's own graphic when unset.
  Ref<Graphic> targetGraphic;
  /// Name of the operation a click calls ("" for none).
  std::string onClickOperation;
  /// Raised on every click, after the named operation.
  Event<> onClick;

  /// Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;
  /// A finger that began on the button holds it and is over it now.
  bool isPressed() const { return down_ && inside_; }
  /// Clicks as if tapped (nothing when not interactable). Scripts press buttons by name through this.
  void Click();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ApplyVisual();
  void CallOperation();

  bool down_ = false;
  bool inside_ = false;
  int pointer_ = -1;
};

}  // namespace engine

BW_ENUM_NAMES(engine::ButtonTransition, {engine::ButtonTransition::None, "none"},
              {engine::ButtonTransition::ColorTint, "colorTint"}, {engine::ButtonTransition::Scale, "scale"},
              {engine::ButtonTransition::ColorTintAndScale, "colorTintAndScale"});
