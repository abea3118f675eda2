#pragma once
// The platform's native alert dialog: a title, a message and up to three buttons.

#include <functional>
#include <string>

#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class NativeAlert : public ServiceBackend {
 public:
  /// Which way the player closed the alert.
  enum class Answer { Positive, Negative, Neutral, Dismissed };

  /// What the alert shows; an empty button label means the alert has no such button.
  struct Request {
    std::string title;
    std::string message;
    std::string positiveButton;
    std::string negativeButton;
    std::string neutralButton;
  };

  /// Shows the alert; `onClosed` runs once with the player's answer (possibly before Show returns).
  virtual void Show(const Request& request, std::function<void(Answer)> onClosed) = 0;
};

}  // namespace QuorvinExtra
