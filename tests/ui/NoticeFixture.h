#pragma once
// A notifier as the HUD layout builds it (a notice holding a counter and a title, each a text with a
// "{0}" template), on a fresh engine stepped at 60 frames per second.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "toolkit/ui/TextSetter.h"

namespace notice_test {

template <class Notifier>
class NoticeFixture : public engine::test::UiFixture {
 protected:
  static constexpr double kDt = 1.0 / 60;

  NoticeFixture() {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* holder = engine::RectTransform::Create("Notifier", &canvas->transform());
    holder->gameObject().SetActive(false);
    notifier = holder->gameObject().AddComponent<Notifier>();
    engine::RectTransform* n = engine::RectTransform::Create("Noti", &holder->transform());
    Part("Counter", n);
    Part("Title", n);
    holder->gameObject().SetActive(true);
  }

  void Part(const char* name, engine::RectTransform* parent) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, &parent->transform());
    rt->gameObject().AddComponent<engine::Text>();
    rt->gameObject().AddComponent<QuorvinExtra::TextSetter>()->replaceTemplate = "{0}";
  }

  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5), kDt); }

  bool Shown() const { return notifier->noti && notifier->noti->gameObject().activeSelf(); }
  float Scale() const { return notifier->noti->transform().localScale().x; }
  std::string Counter() const { return notifier->counter->text()->text; }
  std::string Title() const { return notifier->title->text()->text; }
  engine::Color TitleColor() const { return notifier->title->text()->color; }

  Notifier* notifier = nullptr;
};

}  // namespace notice_test
