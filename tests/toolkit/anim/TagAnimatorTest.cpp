/*
 * Checks flip books that are picked by tag and play their sprites on an image. The animated
 * component supplies its tags and its image, the animator holds the named frame lists and the list
 * of running animations, and a started animation is handed back as an object that can be stopped
 * or given an end callback. A book leaves the running list when it ends or is stopped.
 */
#include "toolkit/anim/TagAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/CoreFixture.h"

namespace QuorvinExtra {
namespace {

// Stands in for a game object's face: it gives the animator the image to draw on and the tags to
// report.
struct Face : engine::Component, ITagAnimated {
  engine::Ref<engine::Image> image;
  std::vector<std::string> Tags() const override { return {"face", "happy"}; }
  engine::Image* Renderer() const override { return image.Get(); }
};

// Every call makes a new sprite, so the tests can tell frames apart by pointer although they look
// the same.
std::shared_ptr<engine::Sprite> Frame() {
  return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(2, 2), {0, 0, 2, 2});
}

class TagAnimatorTest : public engine::test::CoreFixture {
 protected:
  TagAnimatorTest() {
    engine::GameObject* g = engine::GameObject::Create("Face");
    face = g->AddComponent<Face>();
    face->image = g->AddComponent<engine::Image>();
    animator = g->AddComponent<TagAnimator>();
    for (int i = 0; i < 3; ++i) blink.push_back(Frame());
    // Three books for three cases: several frames, a single frame, and none. The order matters, as
    // a test reads the single-frame book by index 1.
    animator->animations = {{"blink", blink}, {"wink", {Frame()}}, {"empty", {}}};
  }
  Face* face = nullptr;
  TagAnimator* animator = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> blink;
};

TEST_F(TagAnimatorTest, AFlipBookShowsItsFramesOverItsTimeThenReportsItsEnd) {
  auto live = TagAnimator::Animate(*face, "blink", 1.0f);
  ASSERT_TRUE(live);
  EXPECT_EQ(live->guid.size(), 36u);
  bool finished = false;
  // Can be set after the start because a book with several frames needs further steps before it
  // ends.
  live->onFinished = [&] { finished = true; };
  EXPECT_EQ(face->image->sprite, blink[0]);
  // Three frames have two gaps, so 1 s gives 0.5 s per gap, or 30 steps. The extra step keeps the
  // check clear of the boundary; the last frame then appears at 1 s, which is also the end.
  Step(31);  // a frame every 0.5 s
  EXPECT_EQ(face->image->sprite, blink[1]);
  Step(30);
  EXPECT_EQ(face->image->sprite, blink[2]);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(animator->liveAnimations.empty());
  EXPECT_EQ(animator->GetTags(), (std::vector<std::string>{"face", "happy"}));
}

// A refused start returns an empty result and must leave the image alone, which is why the sprite
// is checked before the single-frame book plays.
TEST_F(TagAnimatorTest, NothingPlaysForANegativeTimeAnUnknownTagOrNoFramesAndOneFrameEndsAtOnce) {
  EXPECT_FALSE(animator->DoAnimate(*face, "blink", -1));
  EXPECT_FALSE(animator->DoAnimate(*face, "yawn", 1));
  EXPECT_FALSE(animator->DoAnimate(*face, "empty", 1));
  EXPECT_EQ(face->image->sprite, nullptr) << "nothing changed";
  auto wink = animator->DoAnimate(*face, "wink", 1);
  // The returned object stays usable although its animation has already left the running list.
  ASSERT_TRUE(wink);
  EXPECT_EQ(face->image->sprite, animator->animations[1].sprites[0]);
  EXPECT_TRUE(animator->liveAnimations.empty()) << "a one-frame book is over at once";
}

TEST_F(TagAnimatorTest, StoppingRunsTheEndOnlyWhenAskedAndHaltsTheFrames) {
  for (const bool alsoFinished : {true, false}) {
    auto live = animator->DoAnimate(*face, "blink", 1.0f);
    ASSERT_TRUE(live);
    int ends = 0;
    live->onFinished = [&] { ++ends; };
    // No frame has been stepped yet, so the first sprite is still showing. The 70 steps that
    // follow outlast the whole book, and a frame change or a second end call would be noticed.
    live->Stop(alsoFinished);
    Step(70);
    EXPECT_EQ(ends, alsoFinished ? 1 : 0);
    EXPECT_EQ(face->image->sprite, blink[0]) << "halted on its first frame";
    EXPECT_TRUE(animator->liveAnimations.empty());
  }
}

}  // namespace
}  // namespace QuorvinExtra
