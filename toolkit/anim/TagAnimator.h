#pragma once
// Sprite flip-books chosen by tag: Animate(ia, "blink", 0.4) plays the animation tagged "blink" on the
// object's image, its frames spread evenly over the time, and reports the end.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "toolkit/anim/ITagAnimated.h"

namespace QuorvinExtra {

class TagAnimator;

/// One flip-book: its tag and its frames.
struct TaggedAnimation {
  std::string tag;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

/// A flip-book playing.
struct LiveTaggedAnimation {
  engine::Ref<TagAnimator> animator;
  engine::RoutineHandle handle;
  std::string tag;
  float time = 0;
  ITagAnimated* animated = nullptr;
  std::string guid;
  std::function<void()> onFinished;

  /// Stops it (running onFinished first when `alsoFinished`).
  void Stop(bool alsoFinished);
};

class TagAnimator : public engine::Component {
 public:
  /// The flip-books by tag (sprites come from code or layouts).
  std::vector<TaggedAnimation> animations;
  /// Those playing.
  std::vector<std::shared_ptr<LiveTaggedAnimation>> liveAnimations;

  /// Plays `tag` over `time` seconds on the TagAnimator of `ia`'s object or its children (`ia` must be a
  /// component); null when there is none or it cannot play.
  static std::shared_ptr<LiveTaggedAnimation> Animate(ITagAnimated& ia, const std::string& tag, float time);
  /// Plays the first animation tagged `tag` over `time` seconds on `ia`'s image; null when `time` < 0, `ia`
  /// has no image, or no animation with frames has the tag.
  std::shared_ptr<LiveTaggedAnimation> DoAnimate(ITagAnimated& ia, const std::string& tag, float time);
  /// The tags of every ITagAnimated on this object.
  std::vector<std::string> GetTags() const;
  /// Stops a playing flip-book (running its onFinished first when `alsoFinished`).
  void StopAnimation(const std::shared_ptr<LiveTaggedAnimation>& lta, bool alsoFinished);

  /// No designer fields: flip-books are made in code.
  static void Describe(engine::FieldList<TagAnimator>&) {}

 private:
  engine::Routine FlipBook(std::vector<std::shared_ptr<engine::Sprite>> sprites, engine::Ref<engine::Component> image,
                           float time, std::string guid);
  void Finish(const std::string& guid);
};

}  // namespace QuorvinExtra
