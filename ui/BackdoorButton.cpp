/*
 * Counts quick taps on a button and runs its chosen action once enough have come in a row; a
 * second component removes its object outside editor and development builds. The count and the
 * time of the last tap are the only state between taps.
 */
#include "ui/BackdoorButton.h"

#include "engine/app/BuildFlags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "services/GameSettings.h"
#include "ui/DebugUtils.h"

namespace QuorvinExtra {

void BackdoorButton::Describe(engine::FieldList<BackdoorButton>& f) {
  f.Add("backdoorEnabled", &BackdoorButton::backdoorEnabled)
      .Add("clicksNeeded", &BackdoorButton::clicksNeeded)
      .Add("maxClickInterval", &BackdoorButton::maxClickInterval)
      .Add("type", &BackdoorButton::type);
}

void BackdoorButton::Click() {
  if (!backdoorEnabled) return;
  const double now = engine::Time::time();
  // The small tolerance keeps a gap right at the limit from failing through rounding.
  if (clickCounter > 0 && now - lastClick > maxClickInterval + 1e-7) ResetClick();
  ++clickCounter;
  lastClick = now;
  if (clickCounter < clicksNeeded) return;
  // Reset before acting, so listeners already see a fresh count and the next tap starts from one.
  ResetClick();
  switch (type) {
    case Type::ToggleDebug: DebugUtils::ToggleDebugUI(); break;
    case Type::ClearPrefs:
      engine::PlayerPrefs::DeleteAll();
      // The settings read through caches; wiped, they read as their defaults from now on.
      GameSettings::ClearCache();
      engine::Log::Info("Backdoor clear prefs");
      break;
    case Type::Default: break;
  }
  onClicksReached.Invoke();
}

void DebugOnly::Awake() {
  if (engine::BuildFlags::IsEditor() || engine::BuildFlags::IsDevelopment()) return;
  engine::DestroyImmediate(&gameObject());
}

}  // namespace QuorvinExtra
