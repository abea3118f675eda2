/*
 * Checks two small UI helpers: pointer events passed on from an element to listeners, and changing
 * an image's transparency. The first test injects finger input and lets frames run, so events take
 * the path of a real touch; the second calls the helper directly.
 */
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "toolkit/EventCatcherPointer.h"
#include "toolkit/ObjectExtensions.h"

namespace {

class EventCatcherTest : public engine::test::UiFixture {};

TEST_F(EventCatcherTest, PointerEventsOfAnElementReachTheWiredListeners) {
  engine::Canvas* canvas = MakeCanvas();
  engine::RectTransform* panel = Element("Panel", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
  panel->gameObject().AddComponent<engine::Image>();
  auto* catcher = panel->gameObject().AddComponent<QuorvinExtra::EventCatcherPointer>();
  std::vector<std::string> seen;
  catcher->pointerDown.Add([&](const engine::PointerEventData&) { seen.push_back("down"); });
  catcher->pointerUp.Add([&](const engine::PointerEventData&) { seen.push_back("up"); });
  catcher->pointerClick.Add([&](const engine::PointerEventData&) { seen.push_back("click"); });
  Step();
  // Down and up come at the same point in separate frames. The release then also counts as a
  // click, which is reported after "up".
  touch().InjectFingerDown(0, {270, 480});
  Step();
  touch().InjectFingerUp(0, {270, 480});
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventCatcherTest, SetAlphaKeepsTheColour) {
  engine::RectTransform* rt = Element("I", &MakeCanvas()->transform(), {0, 0}, {0, 0}, {10, 10});
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  // Three different channel values make a swapped or overwritten colour visible, not just a wrong
  // alpha.
  image->color = {0.2f, 0.4f, 0.6f, 1.0f};
  QuorvinExtra::ObjectExtensions::SetAlpha(*image, 0.25f);
  EXPECT_EQ(image->color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
