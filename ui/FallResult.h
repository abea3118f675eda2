#pragma once
// The notice after a crash: a lose expression that pops in over the field until the level restarts.
// A part of the HUD; its object's active state is its visibility. It never catches touches.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/ui/TextSetter.h"

class FallResult : public engine::Component {
 public:
  /// Shown when the string resources have no lose expression.
  static constexpr const char* kDefaultExpression = "Oops!";

  /// The expression (layout part "Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// The big word over it (layout part "Banner"): a fall to the ground and a crash into the stack read
  /// differently.
  engine::Ref<engine::Text> banner;
  static constexpr const char* kCrashBanner = "CRASH!";
  static constexpr const char* kFallBanner = "MISSED!";
  /// Seconds of game time before the title pops in.
  float delay = 0.1f;
  /// Seconds the pop-in lasts.
  float time = 0.35f;

  /// Finds the parts the designer did not set.
  void Awake() override;

  /// Shows the notice with a random lose expression.
  void Show();
  /// Words the banner for a fall to the ground (`fallen`) or a crash into the stack.
  void SetKind(bool fallen);
  /// Hides the notice at once.
  void Hide();

  /// A uniformly random entry of `expressions`, kDefaultExpression when there is none.
  static std::string PickExpression(const std::vector<std::string>& expressions);
};
