/*
 * Asks a question with up to three buttons and hands the chosen answer to a callback. A preset
 * label answers inside Show without any overlay; otherwise the layout is opened, its texts are
 * filled in and each button gets a handler. The handlers share one state, so a single press
 * decides the answer, and the question and its outcome are logged.
 */
#include "services/backends/DesktopNativeAlert.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "services/backends/OverlayLayout.h"

namespace QuorvinExtra {
namespace {

// Joins the labels on offer for the log and skips empty ones: "Yes", "" and "Later" give "Yes /
// Later".
std::string ButtonList(const NativeAlert::Request& request) {
  std::string buttons;
  for (const std::string* label : {&request.positiveButton, &request.negativeButton, &request.neutralButton}) {
    if (label->empty()) continue;
    buttons += buttons.empty() ? *label : " / " + *label;
  }
  return buttons;
}

NativeAlert::Answer AnswerOf(const NativeAlert::Request& request, const std::string& label) {
  // An empty label must not match a button the alert does not have.
  if (label.empty()) return NativeAlert::Answer::Dismissed;
  // When two buttons carry the same label the first match wins, in the order positive, negative,
  // neutral.
  if (label == request.positiveButton) return NativeAlert::Answer::Positive;
  if (label == request.negativeButton) return NativeAlert::Answer::Negative;
  if (label == request.neutralButton) return NativeAlert::Answer::Neutral;
  return NativeAlert::Answer::Dismissed;
}

}  // namespace

void DesktopNativeAlert::Show(const Request& request, std::function<void(Answer)> onClosed) {
  const std::string question = "Alert \"" + request.title + "\": " + request.message + " [" + ButtonList(request) + "]";
  // On this path the callback runs before Show returns, so callers must be ready for an answer
  // during the call.
  if (answer_) {
    const Answer answer = AnswerOf(request, *answer_);
    engine::Log::Info(question + " -> " + (answer == Answer::Dismissed ? std::string("(dismissed)") : *answer_));
    if (onClosed) onClosed(answer);
    return;
  }
  engine::GameObject* root = overlay_layout::Open(kLayout);
  // With no layout there is nothing to press, so the request is dismissed at once and the caller
  // is not left waiting.
  if (!root) {
    engine::Log::Info(question + " -> (dismissed: no alert could show)");
    if (onClosed) onClosed(Answer::Dismissed);
    return;
  }
  engine::Log::Info(question);
  overlay_layout::SetText(*root, "Panel/Title", request.title);
  overlay_layout::SetText(*root, "Panel/Message", request.message);
  // One answer per alert: the first press closes it, and later presses of the dying buttons do nothing.
  struct Pending {
    bool answered = false;
    std::function<void(Answer)> onClosed;
  };
  // On the heap and shared, because the handlers run after Show has returned and must all see the
  // same flag.
  auto pending = std::make_shared<Pending>(Pending{false, std::move(onClosed)});
  engine::Ref<engine::GameObject> alert = root;
  // The label pointers refer to the request and are used only during this call.
  const std::pair<const char*, std::pair<const std::string*, Answer>> buttons[] = {
      {"Panel/Buttons/AlertPositive", {&request.positiveButton, Answer::Positive}},
      {"Panel/Buttons/AlertNegative", {&request.negativeButton, Answer::Negative}},
      {"Panel/Buttons/AlertNeutral", {&request.neutralButton, Answer::Neutral}},
  };
  for (const auto& [path, button] : buttons) {
    const auto& [label, answer] = button;
    engine::Transform* t = root->transform().Find(path);
    // A button the layout does not have is skipped; the others still work.
    if (!t) continue;
    // An empty label means the request does not offer this button, so it is hidden.
    t->gameObject().SetActive(!label->empty());
    overlay_layout::SetText(*root, std::string(path) + "/Label", *label);
    // The text is copied because the request may be gone by the time of the press; the answer is
    // copied by name because a structured binding cannot be captured directly before C++20.
    overlay_layout::OnPress(*root, path, [pending, alert, answer = answer, text = *label] {
      if (pending->answered) return;
      pending->answered = true;
      engine::Log::Info("Alert answered: " + text);
      if (engine::GameObject* g = alert.Get()) engine::Destroy(g);
      // Taken out of the shared state before it runs, so the handlers no longer hold on to it.
      if (auto callback = std::move(pending->onClosed)) callback(answer);
    });
  }
}

}  // namespace QuorvinExtra
