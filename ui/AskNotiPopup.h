#pragma once
// Asks once whether the player wants notifications; the caller stores the answer.

#include <functional>

#include "toolkit/ui/PopupBase.h"

class AskNotiPopup : public QuorvinExtra::PopupBase {
 public:
  /// Receives the answer (true for yes) after the popup started closing; may be empty.
  std::function<void(bool)> callback;

  /// Binds "OnYesPressed" and "OnNoPressed" for the layout's buttons.
  AskNotiPopup();

  /// Sets the answer's receiver.
  void SetCallback(std::function<void(bool)> call) { callback = std::move(call); }
  /// The yes button: closes, then answers true.
  void OnYesPressed() { Answer(true); }
  /// The no button: closes, then answers false.
  void OnNoPressed() { Answer(false); }

 protected:
  void OnShowing() override {}
  void OnShown() override {}
  void OnHiding() override {}
  void OnHidden() override {}

 private:
  void Answer(bool yes);
};
