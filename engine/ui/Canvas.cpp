/*
 * Converts between screen pixels and canvas units, and keeps the canvas registered with the UI
 * system while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ComputeScaleFactor(Vec2 screen, Vec2 reference, float match) {
  // Sizes of zero or less have no usable logarithm; returning 1 also keeps size() from dividing by
  // zero.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Blending in log space keeps "half way" symmetric: a screen twice as wide and half as tall scales by 1.
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  float m = glm::clamp(match, 0.0f, 1.0f);
  // With reference 1080x1920, screen 2160x1920 and match 0.5, the logs are 1 and 0, giving 2^0.5,
  // about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const {
  return ComputeScaleFactor(Vec2(Screen::width(), Screen::height()), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const { return Vec2(Screen::width(), Screen::height()) / scaleFactor(); }

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

void Canvas::OnEnable() { Engine::Current().Service<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = Engine::Current().FindService<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
