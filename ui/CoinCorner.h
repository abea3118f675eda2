#pragma once
// The coin balance in a screen's corner: it shows the stored balance and, when coins arrive or leave,
// counts to the new amount at a steady pace (never longer than maxRunTime), so a gain is seen landing.
//
//   corner->ResetValue(std::nullopt);  // the stored balance, at once
//   corner->ShiftCoin(30);             // counts up by 30

#include <optional>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/ui/TextSetter.h"

namespace QuorvinExtra {

class CoinCorner : public engine::Component {
 public:
  /// The corner's rect (its own object's when unset).
  engine::Ref<engine::RectTransform> rt;
  /// The amount's text; its template words it (layout part "Count" when unset).
  engine::Ref<TextSetter> coinText;
  /// Counting pace (coins per second, > 0).
  float runSpeed = 20;
  /// Longest count (seconds, >= 0); bigger changes count faster.
  float maxRunTime = 1.5f;
  /// The amount the count heads for (coins).
  float targetCoin = 0;

  /// Layout fields: runSpeed, maxRunTime.
  static void Describe(engine::FieldList<CoinCorner>& f);

  /// Finds the parts the designer did not set.
  void Awake() override;
  /// Stops the count.
  void OnDestroy() override { ClearRun(); }

  /// The amount shown (coins; fractional while counting).
  float DisplayCoin() const { return displayCoin_; }
  /// Shows `value`, rounded to the nearest integer (halves to even).
  void SetDisplayCoin(float value);
  /// True while a count runs.
  bool IsRunning() const;

  /// Stops the count and shows `overrideValue`, or the stored balance when none, at once.
  void ResetValue(std::optional<int> overrideValue);
  /// Moves the target by `delta` coins and counts to it from the amount shown.
  void ShiftCoin(int delta);
  /// Stops the count where it is.
  void ClearRun();

 private:
  void FindParts();
  void Run();

  float displayCoin_ = 0;
  bool partsFound_ = false;
};

}  // namespace QuorvinExtra
