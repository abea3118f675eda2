#pragma once
// The native alert on the desktop: an in-game alert (the layout "Alert") over everything, with the
// question and one button per answer the request offers ("AlertPositive", "AlertNegative",
// "AlertNeutral"); the player's press answers it. Tests and scripts may instead preset the label of the
// button to press, and the alert then answers at once (a label the alert does not offer dismisses it).

#include <optional>
#include <string>

#include "services/NativeAlert.h"

namespace QuorvinExtra {

class DesktopNativeAlert : public NativeAlert {
 public:
  /// The layout the alert is built from.
  static constexpr const char* kLayout = "Alert";

  /// The label of the button every later alert presses at once; none shows the alert to the player.
  void SetAnswer(std::optional<std::string> buttonLabel) { answer_ = std::move(buttonLabel); }
  /// The preset label, if any.
  const std::optional<std::string>& answer() const { return answer_; }

  void Show(const Request& request, std::function<void(Answer)> onClosed) override;

 private:
  std::optional<std::string> answer_;
};

}  // namespace QuorvinExtra
