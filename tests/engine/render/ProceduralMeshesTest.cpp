/*
 * Checks that the generated shapes are usable solids and surfaces: outward winding, unit normals,
 * expected size, right colours. A table of ShapeCase rows drives one parameterised test that walks
 * each mesh's index list in threes, and separate tests cover what the table does not ask, such as
 * the torus hole and whether the coin is closed. The last two tests turn to Mesh itself: how it
 * answers a bad index, and how an edit reaches its version and bounds.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMeshes.h"

namespace engine::test {
namespace {

// The mesh is held as a function, so it is built inside the running test and not while the table
// is set up. The name also becomes the test's suffix, so it must be unique and hold only letters,
// digits and underscores.
struct ShapeCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vec3 size;    // expected bounds size
  bool convex;  // every vertex normal points away from the centre
};

class ProceduralMeshesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ProceduralMeshesTest, TrianglesFaceOutwardWithUnitNormalsAndExpectedBounds) {
  const ShapeCase& c = GetParam();
  std::shared_ptr<Mesh> mesh = c.make();
  ASSERT_GT(mesh->triangleCount(), 0u);
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    ASSERT_LT(idx[t + 2], v.size());
    const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
    // A triangle of zero area has a zero cross product and fails the strict comparison below, so a
    // shape may not leave collapsed triangles at a pole or a cone's tip.
    const Vec3 face = glm::cross(b - a, d - a);
    const Vec3 n = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
    // Clockwise seen from outside: the face normal agrees with the vertex normals.
    ASSERT_GT(glm::dot(face, n), 0.0f) << c.name << " triangle " << t / 3;
    // This check does not depend on the vertex normals, so it also catches a mesh whose winding
    // and normals are both turned inwards. It cannot hold for a torus, whose inner faces look
    // towards the centre, or for a flat plane, where the dot product is zero.
    if (c.convex) {
      const Vec3 centroid = (a + b + d) / 3.0f;
      ASSERT_GT(glm::dot(face, centroid - mesh->bounds().center), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
  for (const MeshVertex& mv : v) ASSERT_NEAR(glm::length(mv.normal), 1.0f, 1e-4f) << c.name;
  const Vec3 size = mesh->bounds().Size();
  EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
  EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
  EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
}

// Two rows ask for dimensions the shape cannot keep. A capsule of radius 0.5 and height 0.2 is
// still 1 high, because its two caps alone need 0.5 each. A coin asked for 3 segments must still
// span 2 by 2, while a ring of three points on radius 1 would span only about 1.5 by 1.73.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMeshesTest,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                    return ProceduralMeshes::Box({1, 2, 3});
                  },
                  {1, 2, 3},
                  true},
        ShapeCase{"RoundedBox",
                  [] {
                    return ProceduralMeshes::RoundedBox({2, 1, 1.5f}, 0.25f, 4);
                  },
                  {2, 1, 1.5f},
                  true},
        ShapeCase{"RoundedBoxRadiusClamped",
                  [] {
                    // A cube of side 1 has room for a rounding radius of at most 0.5, so the 5
                    // must not push the surface past the box.
                    return ProceduralMeshes::RoundedBox({1, 1, 1}, 5.0f, 3);
                  },
                  {1, 1, 1},
                  true},
        ShapeCase{"Sphere", [] { return ProceduralMeshes::Sphere(0.5f, 24, 16); }, {1, 1, 1}, true},
        ShapeCase{"Cylinder", [] { return ProceduralMeshes::Cylinder(0.5f, 2.0f, 24); }, {1, 2, 1}, true},
        ShapeCase{"PointedCone", [] { return ProceduralMeshes::Cone(0.5f, 0.0f, 1.0f, 16); }, {1, 1, 1}, true},
        ShapeCase{"Capsule", [] { return ProceduralMeshes::Capsule(0.25f, 2.0f, 16, 6); }, {0.5f, 2, 0.5f}, true},
        ShapeCase{
            "CapsuleShorterThanItsCaps", [] { return ProceduralMeshes::Capsule(0.5f, 0.2f, 16, 6); }, {1, 1, 1}, true},
        ShapeCase{"Torus", [] { return ProceduralMeshes::Torus(1.0f, 0.25f, 32, 12); }, {2.5f, 0.5f, 2.5f}, false},
        ShapeCase{"Plane", [] { return ProceduralMeshes::Plane(4, 2, 3, 2); }, {4, 0, 2}, false},
        ShapeCase{"Coin", [] { return ProceduralMeshes::Coin(0.4f, 0.12f, 28); }, {0.8f, 0.12f, 0.8f}, false},
        ShapeCase{"CoinFewSegments", [] { return ProceduralMeshes::Coin(1.0f, 0.2f, 3); }, {2, 0.2f, 2}, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(ProceduralMeshes, PlaneFacesUpAndTorusHoleIsEmpty) {
  auto plane = ProceduralMeshes::Plane(2, 2);
  for (const MeshVertex& v : plane->vertices()) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  // No torus vertex lies inside the ring's hole.
  auto torus = ProceduralMeshes::Torus(1.0f, 0.25f);
  // Distance is measured from the y axis in the xz plane; the inner rim lies at 1 - 0.25 = 0.75.
  for (const MeshVertex& v : torus->vertices()) {
    EXPECT_GE(glm::length(Vec2(v.position.x, v.position.z)), 0.75f - 1e-4f);
  }
}

// The coin is a solid: once vertices at the same place are taken as one, every edge is shared by exactly two
// triangles running it in opposite directions (no hole, no flipped face), and the enclosed volume is that of
// a disc of its size less the sunken field, plus the stars' relief.
TEST(ProceduralMeshes, CoinIsClosedAndConsistentlyWound) {
  constexpr float kRadius = 0.4f, kThickness = 0.12f;
  auto mesh = ProceduralMeshes::Coin(kRadius, kThickness, 28, Color(1.0f, 0.8f, 0.2f, 1));
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  // Rounds a position to a grid of 0.0001, so that vertices duplicated for a different normal or
  // colour compare as one. An x of 0.4 becomes 4000.
  auto key = [&](uint32_t i) {
    const Vec3 p = v[i].position * 1e4f;
    return std::array<long, 3>{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
  };
  std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> directed;
  double volume = 0;
  for (size_t t = 0; t < idx.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      auto a = key(idx[t + e]), b = key(idx[t + (e + 1) % 3]);
      // An edge whose ends fall on the same grid point has no length and is left out.
      if (a != b) ++directed[{a, b}];
    }
    const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
    // Signed volume of the tetrahedron between the origin and the triangle. Over a closed mesh
    // wound outwards these add up to the enclosed volume; a mesh turned inside out would give a
    // negative sum.
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  size_t open = 0;
  for (const auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    // A count above one means two triangles run the edge the same way, so one is flipped; a
    // missing reverse edge means a hole.
    if (count != 1 || back == directed.end() || back->second != 1) ++open;
  }
  EXPECT_EQ(open, 0u) << "edges not shared by exactly one opposite pair, of " << directed.size();
  // About 0.0603 here, so the volume must lie between roughly 0.036 and 0.060.
  const double disc = math::kPi * kRadius * kRadius * kThickness;
  EXPECT_GT(volume, 0.6 * disc);
  EXPECT_LT(volume, 1.0 * disc);

  // The rim and the star keep the given colour; the sunken field and the edge are darker, so the relief
  // reads from afar.
  size_t bright = 0, dark = 0;
  for (const MeshVertex& mv : v) (mv.color == PackColor(Color(1.0f, 0.8f, 0.2f, 1)) ? bright : dark)++;
  EXPECT_GT(bright, 0u);
  EXPECT_GT(dark, 0u);
  for (const MeshVertex& mv : v) {
    if (mv.color == PackColor(Color(1.0f, 0.8f, 0.2f, 1))) continue;
    // The limit is 0.036, against a half thickness of 0.06.
    const bool field = std::abs(mv.position.y) < 0.5f * kThickness * 0.6f;
    const bool edge = std::abs(glm::length(Vec2(mv.position.x, mv.position.z)) - kRadius) < 1e-4f && mv.normal.y == 0;
    EXPECT_TRUE(field || edge) << "only the field and the edge are shaded";
  }
}

TEST(ProceduralMeshes, VertexColourIsTheGivenColour) {
  auto mesh = ProceduralMeshes::Sphere(1, 8, 4, Color(1, 0, 0, 1));
  for (const MeshVertex& v : mesh->vertices()) EXPECT_EQ(v.color, PackColor(Color(1, 0, 0, 1)));
}

// With three vertices the valid indices are 0 to 2, so the 7 costs the mesh its whole index list.
TEST(Mesh, IndexPastTheVerticesEmptiesTheMeshWithAnError) {
  // The error is expected, so it is kept off the console; echo comes back before the checks, so a
  // failed ASSERT cannot leave it off.
  Log::SetConsoleEcho(false);
  Log::ClearRunLog();
  std::vector<MeshVertex> verts(3);
  Mesh mesh(verts, {0, 1, 7}, "Broken");
  Log::SetConsoleEcho(true);
  EXPECT_TRUE(mesh.indices().empty());
  ASSERT_FALSE(Log::RunLog().empty());
  EXPECT_NE(Log::RunLog().back().text.find("Broken"), std::string::npos);
}

TEST(Mesh, EditingBumpsTheVersionAndRecomputesBounds) {
  auto mesh = ProceduralMeshes::Box(Vec3(1));
  uint64_t before = mesh->version();
  for (MeshVertex& v : mesh->mutableVertices()) v.position *= 2.0f;
  // Must follow the vertex writes, since the bounds are expected to reflect them: a side of 1
  // doubled to 2.
  mesh->MarkChanged();
  EXPECT_GT(mesh->version(), before);
  EXPECT_NEAR(mesh->bounds().Size().x, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
