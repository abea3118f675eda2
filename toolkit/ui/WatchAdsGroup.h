#pragma once
// A rewarded-ad offer: a watch button, a decline button that appears after a delay, and an optional
// countdown that declines for the player when it runs out. It sends its events (watch pressed, decline
// pressed, countdown over) to the nearest receiver above it and to its event, and only while interactable
// (not while it animates in or out).

#include <functional>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiOperationTarget.h"
#include "toolkit/ui/TextSetter.h"

namespace QuorvinExtra {

class WatchAdsGroup : public engine::Component, public engine::UiOperationTarget {
 public:
  /// What the offer tells its receivers.
  enum class Event { PressAds = 0, PressNoThanks = 1, TimerOver = 2 };

  /// Who hears the offer's events (a screen or popup holding it).
  class IReceiver {
   public:
    virtual ~IReceiver() = default;
    /// `group` sent `evt`.
    virtual void OnWatchAdsGroupEvent(WatchAdsGroup& group, Event evt) = 0;
  };

  /// The watch-ad button.
  engine::Ref<engine::GameObject> watchAdsBtn;
  /// The watch button's caption (its wording is layout data).
  engine::Ref<TextSetter> watchAdsText;
  /// The decline button.
  engine::Ref<engine::GameObject> noThanksBtn;
  /// Game time (s) before the decline button shows.
  float noThanksDelay = 2;
  /// Whether a countdown runs.
  bool hasWatchTimer = false;
  /// Countdown length (s).
  float watchTimer = 5;
  /// Optional: its fill shows the share of the countdown left.
  engine::Ref<engine::Image> watchTimerProgressImg;
  /// Optional: shows the seconds left.
  engine::Ref<TextSetter> watchTimerProgressCounter;
  /// Send events to the nearest IReceiver on this object or above it.
  bool autoSend = false;
  /// Raised with every event sent.
  engine::Event<Event> passEvent;

  /// Binds "OnWatchAdsPressed" and "OnNoThanksPressed" for the layout's buttons.
  WatchAdsGroup();

  /// Every showing: interactable, the countdown (if any), the decline button after noThanksDelay.
  void OnEnable() override;

  /// Shows the group, popping the watch button in (0.45 s); interactable when done.
  engine::Tween AnimateShow(std::function<void()> onComplete);
  /// Pops both buttons out and hides the group, stopping its countdown and decline wait.
  engine::Tween AnimateHide(std::function<void()> onComplete);
  /// Starts the countdown afresh (unpaused).
  void StartTimer();
  /// Stops the countdown.
  void ClearTimer();
  /// Holds the countdown.
  void PauseTimer() { timerPaused_ = true; }
  /// Lets the countdown go on.
  void ResumeTimer() { timerPaused_ = false; }
  /// The watch button: sends PressAds.
  void OnWatchAdsPressed() { Send(Event::PressAds); }
  /// The decline button: stops the countdown, then sends PressNoThanks.
  void OnNoThanksPressed();

  /// Events are sent (not while hidden or animating).
  bool interactable() const { return interactable_; }
  bool timerPaused() const { return timerPaused_; }
  bool animating() const { return animating_; }

  /// Designer fields, by the names above.
  static void Describe(engine::FieldList<WatchAdsGroup>& f);

 private:
  engine::Routine Countdown();
  void ShowTimer(float t);
  void Send(Event evt);

  engine::RoutineHandle timerRoutine_;
  engine::RoutineHandle noThanksWaitRoutine_;
  bool interactable_ = false;
  bool timerPaused_ = false;
  bool animating_ = false;
};

}  // namespace QuorvinExtra
