#pragma once
// A short notice that fades in, stays a moment and fades out ("Not enough coins!", "New items in the
// shop!"). Showing it again while it is up starts it over from transparent.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class QuickNoti : public engine::Component {
 public:
  /// Seconds of each fade.
  float fadeTime = 0.15f;
  /// Seconds it stays fully shown.
  float waitTime = 1;
  /// The group whose alpha fades (the notice's own when unset).
  engine::Ref<engine::CanvasGroup> canvasGroup;

  /// Layout fields: fadeTime, waitTime.
  static void Describe(engine::FieldList<QuickNoti>& f);

  /// Fades the notice in, holds it for waitTime and fades it out again, then deactivates it.
  void Show();
  /// Stops the notice and deactivates it at once.
  void Hide();

 private:
  engine::CanvasGroup* Group();
};
