/*
 * Refreshes the quest drawer whenever the popup is about to show, and runs the close action once
 * it is hidden.
 */
#include "ui/ObjectivePopup.h"

#include "ui/ScreenParts.h"

void ObjectivePopup::OnShowing() {
  screen_parts::Find(*this, "Window/Quest", levelQuestDrawer);
  if (LevelQuestDrawer* quest = levelQuestDrawer.Get()) quest->UpdateInfo();
}

void ObjectivePopup::OnHidden() {
  // Runs a copy, so the action may replace onClose while it is running.
  if (std::function<void()> action = onClose) action();
}
