#pragma once
// The daily coin gift being paid: a title and a count-up to the amount already added to the balance.

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "toolkit/ui/PopupBase.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/TextSetter_TMP.h"

class DailyCoinPopup : public QuorvinExtra::PopupBase {
 public:
  /// The title of a showing without a caller title.
  static constexpr const char* kDefaultTitle = "WELCOME BACK!";
  /// Seconds of the count-up.
  static constexpr float kCountSeconds = 0.3f;

  /// The title text (layout part "Window/Title" when the designer did not set it).
  engine::Ref<QuorvinExtra::TextSetter> titleText;
  /// The counted amount (layout part "Window/Value"); hidden until the opening animation ends.
  engine::Ref<QuorvinExtra::TextSetter_TMP> valueText;
  /// A title the caller set for this showing; none shows kDefaultTitle.
  std::optional<std::string> titleTextStr;
  /// The amount counted up to (coins).
  int coin = 0;

  /// Sets this showing's title, also after it opened.
  void SetTitle(const std::string& s);
  /// Sets the amount counted up to.
  void SetCoinAmount(int i) { coin = i; }

 protected:
  void OnShowing() override;
  void OnShown() override;
  void OnHiding() override {}
  void OnHidden() override { titleTextStr.reset(); }
};
