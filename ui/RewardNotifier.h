#pragma once
// The notice of a graded take-off (and, for a flight's flips, of their grade): a sub-line such as
// "+++ jump" and the grade's name, tinted for the good grades. A new notice replaces the running one at
// once. A part of the HUD; the notice object's active state is its visibility.

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "scoring/ActionRewardConfig.h"
#include "toolkit/ui/TextSetter.h"

class RewardNotifier : public engine::Component {
 public:
  /// A sprite the artists tag with a flip grade.
  struct FlipEntry {
    ActionRewardConfig::FlipActionResult result = ActionRewardConfig::FlipActionResult::Bad;
    std::shared_ptr<engine::Sprite> sprite;
  };
  /// A sprite the artists tag with a jump grade.
  struct JumpEntry {
    ActionRewardConfig::JumpActionResult result = ActionRewardConfig::JumpActionResult::Bad;
    std::shared_ptr<engine::Sprite> sprite;
  };

  /// The notice that scales in and out (layout part "Noti").
  engine::Ref<engine::RectTransform> noti;
  /// The sub-line ("+++ jump", "x3") (layout part "Noti/Counter").
  engine::Ref<QuorvinExtra::TextSetter> counter;
  /// The grade's name, tinted per grade (layout part "Noti/Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// The title of a jump notice; {0} is the grade's name.
  std::string jumpFormat = "{0}";
  /// The sub-line of a jump notice; {0} is one "+" per grade step above Bad.
  std::string jumpSubFormat = "{0} jump";
  /// The title of a flip notice; {0} is the grade's name.
  std::string flipFormat = "{0}";
  /// The sub-line of a flip notice; {0} is the flip count.
  std::string flipSubFormat = "x{0}";
  /// Seconds the notice takes to grow from nothing to full size.
  float inTime = 0.25f;
  /// Easing of the growth; overshoots a little so the grade lands with a bounce.
  engine::EaseCurve inCurve = [](float t) { return engine::EvaluateEase(engine::Ease::OutBack, t); };
  /// Seconds the notice stays at full size.
  float waitTime = 1.25f;
  /// Seconds the notice takes to shrink away.
  float outTime = 0.25f;
  /// Easing of the shrink; swells a touch before it goes.
  engine::EaseCurve outCurve = [](float t) { return engine::EvaluateEase(engine::Ease::InBack, t); };
  /// Title colour of a Good jump.
  engine::Color goodJumpColor{1.0f, 0.922f, 0.016f, 1.0f};
  /// Title colour of a Perfect jump.
  engine::Color perfectJumpColor{1.0f, 0.0f, 1.0f, 1.0f};

  /// Designer fields: the four formats, the three times and the two colours (the parts are found by name,
  /// the curves are code).
  static void Describe(engine::FieldList<RewardNotifier>& f);

  /// Finds the parts the designer did not set.
  void Awake() override;
  /// A notice left showing by the layout never greets the first frame.
  void Start() override;

  /// Shows the grade of a take-off: "+" per grade step in the sub-line (none for Bad), the grade's name
  /// in its colour (white below Good).
  void Queue(const ActionRewardConfig::JumpActionEntry& jump);
  /// Shows `flips` in the sub-line and the grade's name in white (no name without a grade).
  void Queue(int flips, const std::optional<ActionRewardConfig::FlipActionEntry>& flip);
  /// Hides the notice; a running animation plays on unseen and hides it again when it ends.
  void Clear();

  /// The identifier of the running notice's animation.
  engine::TweenId SequenceId() const { return {this, "pivot"}; }

 private:
  void Show(const std::string& count, const std::optional<std::string>& titleText, engine::Color color);
};
