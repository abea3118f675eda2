// The level map's refresh places the start and flip-start lines and leaves the designer's lines alone.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "game/LevelMap.h"
#include "objects/IndicatorLine.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Kind = IndicatorLine::Indicating;

class IndicatorLineTest : public engine::test::CoreFixture {
 protected:
  IndicatorLineTest() {
    GameObject* m = GameObject::Create("Map");
    // Off the origin and turned, so a line placed in map space instead of world space shows.
    m->transform().SetPosition({10, 1, -4});
    m->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    map = m->AddComponent<LevelMap>();
    // With the map turned 90 degrees about y, the offset (1, 0, 2) becomes (2, 0, -1), so the
    // start lies at (12, 1, -5) in the world.
    map->localStart = {1, 0, 2};
    // Env has no offset of its own, so a line's local position is also its position in the map's
    // frame. It also puts the lines two levels below the map, out of reach of a search through
    // direct children.
    env = GameObject::Create("Env", &m->transform());
  }

  IndicatorLine* Line(Kind kind, const Vec3& localPosition) {
    GameObject* o = GameObject::Create("Line", &env->transform());
    o->transform().SetLocalPosition(localPosition);
    IndicatorLine* line = o->AddComponent<IndicatorLine>();
    line->indicating = kind;
    return line;
  }

  // Compares by distance, not exactly, because the map's rotation leaves small rounding errors in
  // world positions.
  static void ExpectAt(const IndicatorLine* line, const Vec3& world) {
    EXPECT_LT(glm::length(line->transform().position() - world), 1e-4f)
        << static_cast<int>(line->indicating) << " at " << line->transform().position().x << ", "
        << line->transform().position().y << ", " << line->transform().position().z;
  }

  LevelMap* map = nullptr;
  GameObject* env = nullptr;
};

TEST_F(IndicatorLineTest, StartAndFlipStartLinesMoveToTheMapsPointsAndOnlyTheStartLineHides) {
  // Starts well away from localStart at z 2, so the line has to move for the test to pass.
  IndicatorLine* start = Line(Kind::Start, {0, 0, 30});
  IndicatorLine* flip = Line(Kind::FlipStart, {0, 0, 0});
  IndicatorLine* jump = Line(Kind::JumpStart, {0, 0, 7});
  IndicatorLine* inter = Line(Kind::JumpInter, {2, 0, 9});
  // World positions are recorded before the refresh, so a shift of either designer's line shows
  // afterwards.
  const Vec3 jumpBefore = jump->transform().position();
  const Vec3 interBefore = inter->transform().position();

  map->RefreshObjects();

  ASSERT_NE(map->localFlipStart(), map->localStart) << "the run must have a length for this test to mean anything";
  ExpectAt(start, map->transform().TransformPoint(map->localStart));
  ExpectAt(flip, map->transform().TransformPoint(map->localFlipStart()));
  ExpectAt(jump, jumpBefore);
  ExpectAt(inter, interBefore);
  EXPECT_FALSE(start->gameObject().activeSelf());
  EXPECT_TRUE(flip->gameObject().activeSelf());
  EXPECT_TRUE(jump->gameObject().activeSelf());
}

TEST_F(IndicatorLineTest, ALaterRefreshFollowsAMovedStartEvenThoughTheLineIsHidden) {
  IndicatorLine* start = Line(Kind::Start, {0, 0, 0});
  map->RefreshObjects();
  map->localStart = {-3, 0, 5};
  // The first refresh has switched the start line off, so this one has to find it among inactive
  // objects. A search that skipped them would leave the line at the old start, (1, 0, 2).
  map->RefreshObjects();
  ExpectAt(start, map->transform().TransformPoint(map->localStart));
}

}  // namespace
