#pragma once
// A shown ad on the desktop: the house ad of the game's own art over everything (the layout
// "AdOverlay"), with a countdown in real time and a close button. An interstitial's close button appears
// when the countdown ends; a rewarded ad can be closed at any time but pays only once the countdown has
// run out. Headless runs lay it out the same way, so scripts press "AdClose" like a player.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace QuorvinExtra {

class DesktopAdOverlay : public engine::Component {
 public:
  /// The layout the overlay is built from.
  static constexpr const char* kLayout = "AdOverlay";

  /// What kind of ad shows.
  enum class Kind { Interstitial, Rewarded };

  /// Opens an overlay for `seconds` of real time; `onClosed(watchedToEnd)` runs once when the player
  /// closes it. Null (with a log line) when the layout cannot be built; the caller then reports a close.
  static DesktopAdOverlay* Open(Kind kind, float seconds, std::function<void(bool)> onClosed);

  /// Closes the ad now (the close button): watched to the end when the countdown has run out.
  void Close();
  /// Seconds of the countdown left (0 once it ran out).
  float remaining() const;
  /// The kind of ad shown.
  Kind kind() const { return kind_; }

  void Update() override;

 private:
  void Refresh();

  Kind kind_ = Kind::Interstitial;
  double endsAt_ = 0;
  std::function<void(bool)> onClosed_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::GameObject> closeButton_;
  bool closed_ = false;
};

}  // namespace QuorvinExtra
