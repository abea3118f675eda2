#include "ui/AskNotiPopup.h"

#include "services/SoundController.h"

AskNotiPopup::AskNotiPopup() {
  BindOperation("OnYesPressed", [this] { OnYesPressed(); });
  BindOperation("OnNoPressed", [this] { OnNoPressed(); });
}

void AskNotiPopup::Answer(bool yes) {
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  Close();
  // A copy: the receiver may ask again and so replace the callback while it runs.
  if (std::function<void(bool)> call = callback) call(yes);
}
