#include "services/backends/DesktopNativeAlert.h"

#include "engine/core/Log.h"

namespace QuorvinExtra {

void DesktopNativeAlert::Show(const Request& request, std::function<void(Answer)> onClosed) {
  std::string buttons;
  for (const std::string* label : {&request.positiveButton, &request.negativeButton, &request.neutralButton}) {
    if (label->empty()) continue;
    buttons += buttons.empty() ? *label : " / " + *label;
  }
  Answer answer = Answer::Dismissed;
  // An empty answer must not match a button the alert does not have.
  if (!answer_.empty()) {
    if (answer_ == request.positiveButton) {
      answer = Answer::Positive;
    } else if (answer_ == request.negativeButton) {
      answer = Answer::Negative;
    } else if (answer_ == request.neutralButton) {
      answer = Answer::Neutral;
    }
  }
  const std::string pressed = answer == Answer::Dismissed ? std::string("(dismissed)") : answer_;
  engine::Log::Info("Alert \"" + request.title + "\": " + request.message + " [" + buttons + "] -> " + pressed);
  if (onClosed) onClosed(answer);
}

}  // namespace QuorvinExtra
