/*
 * Checks that a toggle puts its on or off sprite into the image it is given, and that without an
 * image an update leaves the picture as it was.
 */
#include "toolkit/ui/ToggleSprite.h"

#include "tests/engine/core/CoreFixture.h"

namespace QuorvinExtra {
namespace {

class ToggleSpriteTest : public engine::test::CoreFixture {};

std::shared_ptr<engine::Sprite> MakeSprite() {
  return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4});
}

TEST_F(ToggleSpriteTest, ShowsTheSpriteOfTheState) {
  engine::GameObject* g = engine::GameObject::Create("Sound");
  auto* image = g->AddComponent<engine::Image>();
  auto* toggle = g->AddComponent<ToggleSprite>();
  toggle->spriteOn = MakeSprite();
  toggle->spriteOff = MakeSprite();
  // Two distinct sprites are needed: if they were equal, the checks below would pass whichever one
  // was shown.
  ASSERT_NE(toggle->spriteOn, toggle->spriteOff);
  toggle->UpdateSprite(true);  // no image yet: nothing happens
  EXPECT_EQ(image->sprite, nullptr);
  toggle->image = image;
  toggle->UpdateSprite(true);
  EXPECT_EQ(image->sprite, toggle->spriteOn);
  toggle->UpdateSprite(false);
  EXPECT_EQ(image->sprite, toggle->spriteOff);
}

}  // namespace
}  // namespace QuorvinExtra
