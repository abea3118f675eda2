#pragma once
// The native alert on the desktop, until the in-game alert exists: it logs the question and answers at once
// with a pre-set answer, given as the label of the button to press ("No" unless set). The headless runner's
// script sets it; a label the alert does not offer dismisses it.

#include <string>

#include "services/NativeAlert.h"

namespace QuorvinExtra {

class DesktopNativeAlert : public NativeAlert {
 public:
  /// The answer used until SetAnswer is called.
  static constexpr const char* kDefaultAnswer = "No";

  /// The label of the button the next alerts press.
  void SetAnswer(std::string buttonLabel) { answer_ = std::move(buttonLabel); }
  /// The label currently pressed.
  const std::string& answer() const { return answer_; }

  void Show(const Request& request, std::function<void(Answer)> onClosed) override;

 private:
  std::string answer_ = kDefaultAnswer;
};

}  // namespace QuorvinExtra
