#include "ui/ObjectivePopup.h"

void ObjectivePopup::OnHidden() {
  if (std::function<void()> action = onClose) action();
}
