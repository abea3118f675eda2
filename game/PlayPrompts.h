#pragma once
// The popups the play flow opens, as the screens offer them. The flow asks through this interface so that
// it never names a popup class; each call answers whether a popup could be shown, and a popup that cannot
// be shown makes the flow take its "not shown" branch.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "toolkit/ui/PopupBase.h"

class PlayPrompts {
 public:
  virtual ~PlayPrompts() = default;

  /// The skip offer after a crash: the popup to wait for (null: none shown) and whether its ad was watched.
  struct SkipOffer {
    engine::Ref<QuorvinExtra::PopupBase> popup;
    std::function<bool()> watchedAds;
  };

  /// Shows the daily coin's popup counting up to `coin`; false when none could be shown.
  virtual bool ShowDailyCoin(int coin) = 0;
  /// Retitles the daily-coin popup shown last ("WELCOME!" on the second level).
  virtual void SetDailyCoinTitle(const std::string& title) = 0;
  /// Asks for the notification permission; `answer` gets the player's choice. False when not shown.
  virtual bool AskNotifications(std::function<void(bool)> answer) = 0;
  /// Shows the level's objective; `onClose` runs when it closes. False when not shown.
  virtual bool ShowObjective(std::function<void()> onClose) = 0;
  /// Offers the rewarded skip after a crash.
  virtual SkipOffer OfferSkip() = 0;
  /// Whether a popup is open (or closing) over the game; taps then belong to it, never to the play field.
  virtual bool AnyPopupOpen() const { return false; }
};
