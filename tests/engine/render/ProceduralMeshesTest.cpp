#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMeshes.h"

namespace engine::test {
namespace {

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
    const Vec3 face = glm::cross(b - a, d - a);
    const Vec3 n = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
    // Clockwise seen from outside: the face normal agrees with the vertex normals.
    ASSERT_GT(glm::dot(face, n), 0.0f) << c.name << " triangle " << t / 3;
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
        ShapeCase{"Plane", [] { return ProceduralMeshes::Plane(4, 2, 3, 2); }, {4, 0, 2}, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(ProceduralMeshes, PlaneFacesUpAndTorusHoleIsEmpty) {
  auto plane = ProceduralMeshes::Plane(2, 2);
  for (const MeshVertex& v : plane->vertices()) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  // No torus vertex lies inside the ring's hole.
  auto torus = ProceduralMeshes::Torus(1.0f, 0.25f);
  for (const MeshVertex& v : torus->vertices()) {
    EXPECT_GE(glm::length(Vec2(v.position.x, v.position.z)), 0.75f - 1e-4f);
  }
}

TEST(ProceduralMeshes, VertexColourIsTheGivenColour) {
  auto mesh = ProceduralMeshes::Sphere(1, 8, 4, Color(1, 0, 0, 1));
  for (const MeshVertex& v : mesh->vertices()) EXPECT_EQ(v.color, PackColor(Color(1, 0, 0, 1)));
}

TEST(Mesh, IndexPastTheVerticesEmptiesTheMeshWithAnError) {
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
  mesh->MarkChanged();
  EXPECT_GT(mesh->version(), before);
  EXPECT_NEAR(mesh->bounds().Size().x, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
