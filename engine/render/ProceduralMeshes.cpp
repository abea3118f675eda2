#include "engine/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/MathUtil.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

constexpr float kTau = 2.0f * math::kPi;

// Adds one flat face of a box: `n` the outward normal, `u` and `v` the in-plane half axes.
void AddBoxFace(MeshBuilder& b, const Vec3& center, const Vec3& u, const Vec3& v, const Vec3& n) {
  uint32_t i0 = b.AddVertex(center - u + v, n, {0, 0});
  uint32_t i1 = b.AddVertex(center + u + v, n, {1, 0});
  uint32_t i2 = b.AddVertex(center + u - v, n, {1, 1});
  uint32_t i3 = b.AddVertex(center - u - v, n, {0, 1});
  b.AddQuad(i0, i1, i2, i3);
}

// Surface of revolution around y: `profile(t)` gives (radius, y) and the profile normal (radial, y)
// for t in [0, 1] over `steps` samples.
template <class Profile>
void AddLathe(MeshBuilder& b, int segments, int steps, float v0, float v1, Profile&& profile) {
  b.AddGrid(segments, steps, [&](int c, int r) {
    float a = kTau * static_cast<float>(c) / static_cast<float>(segments);
    float t = static_cast<float>(r) / static_cast<float>(steps);
    Vec2 point, normal;
    profile(t, point, normal);
    Vec3 radial(std::sin(a), 0, std::cos(a));
    Vec3 p = radial * point.x + Vec3(0, point.y, 0);
    Vec3 n = glm::normalize(radial * normal.x + Vec3(0, normal.y, 0));
    b.AddVertex(p, n, {static_cast<float>(c) / static_cast<float>(segments), v0 + (v1 - v0) * t});
  });
}

// Flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshBuilder& b, float radius, float y, float facing, int segments) {
  if (radius <= 0) return;
  Vec3 n(0, facing, 0);
  uint32_t center = b.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
  uint32_t first = 0;
  for (int i = 0; i <= segments; ++i) {
    float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    uint32_t v = b.AddVertex({std::sin(a) * radius, y, std::cos(a) * radius}, n,
                             {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    if (i > 0) b.AddTriangle(center, first, v);
    first = v;
  }
}

// Records the recipe on a generated mesh, so it can be written to data and shared by equal recipes.
std::shared_ptr<Mesh> Remember(std::shared_ptr<Mesh> mesh, MeshShape shape) {
  mesh->shape = shape;
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMeshes::Box(const Vec3& size, const Color& color) {
  MeshBuilder b(color);
  Vec3 h = glm::abs(size) * 0.5f;
  AddBoxFace(b, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
  AddBoxFace(b, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
  AddBoxFace(b, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
  AddBoxFace(b, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
  AddBoxFace(b, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
  AddBoxFace(b, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Box);
  s.size = size;
  s.color = color;
  return Remember(b.Build("Box"), s);
}

std::shared_ptr<Mesh> ProceduralMeshes::RoundedBox(const Vec3& size, float radius, int cornerSegments,
                                                   const Color& color) {
  Vec3 h = glm::abs(size) * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  int n = std::max(1, cornerSegments);
  if (r <= 0) return Box(size, color);
  Vec3 inner = h - Vec3(r);
  // Grid lines along one face axis: the rounded strip at each end is sampled by angle, so each
  // segment turns the same number of degrees; the flat middle needs no samples of its own.
  auto lines = [&](float halfInner) {
    std::vector<float> out;
    for (int k = 0; k <= n; ++k) out.push_back(-halfInner - r * std::tan(0.25f * math::kPi * (1.0f - float(k) / n)));
    for (int k = n; k >= 0; --k) out.push_back(halfInner + r * std::tan(0.25f * math::kPi * (1.0f - float(k) / n)));
    return out;
  };
  MeshBuilder b(color);
  // Each face is a grid on the box surface pushed out onto the rounded shell: clamp to the inner box, then
  // go `r` along the direction from the clamped point.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      std::vector<float> us = lines(inner[ua]), vs = lines(inner[va]);
      int cols = static_cast<int>(us.size()) - 1, rows = static_cast<int>(vs.size()) - 1;
      b.AddGrid(cols, rows, [&](int c, int row) {
        Vec3 p(0);
        p[axis] = sign * h[axis];
        p[ua] = us[static_cast<size_t>(c)];
        p[va] = vs[static_cast<size_t>(row)];
        Vec3 core = glm::clamp(p, -inner, inner);
        Vec3 n3 = glm::normalize(p - core);
        b.AddVertex(core + n3 * r, n3, {float(c) / float(cols), float(row) / float(rows)});
      });
    }
  }
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Box);
  s.size = size;
  s.radius = radius;
  s.cornerSegments = cornerSegments;
  s.color = color;
  return Remember(b.Build("RoundedBox"), s);
}

std::shared_ptr<Mesh> ProceduralMeshes::Sphere(float radius, int segments, int rings, const Color& color) {
  MeshBuilder b(color);
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  AddLathe(b, segments, rings, 1.0f, 0.0f, [&](float t, Vec2& p, Vec2& n) {
    float polar = math::kPi * (1.0f - t);  // bottom pole to top pole
    n = {std::sin(polar), std::cos(polar)};
    p = n * radius;
  });
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Sphere);
  s.radius = radius;
  s.segments = segments;
  s.rings = rings;
  s.color = color;
  return Remember(b.Build("Sphere"), s);
}

std::shared_ptr<Mesh> ProceduralMeshes::Cylinder(float radius, float height, int segments, const Color& color) {
  auto mesh = Cone(radius, radius, height, segments, color);
  mesh->name = "Cylinder";
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Cylinder);
  s.radius = radius;
  s.height = height;
  s.segments = segments;
  s.color = color;
  return Remember(mesh, s);
}

std::shared_ptr<Mesh> ProceduralMeshes::Cone(float bottomRadius, float topRadius, float height, int segments,
                                             const Color& color) {
  MeshBuilder b(color);
  segments = std::max(3, segments);
  float hh = std::abs(height) * 0.5f;
  float rb = std::max(0.0f, bottomRadius), rt = std::max(0.0f, topRadius);
  Vec2 slopeNormal = glm::normalize(Vec2(2 * hh, rb - rt));
  AddLathe(b, segments, 1, 1.0f, 0.0f, [&](float t, Vec2& p, Vec2& n) {
    p = {rb + (rt - rb) * t, -hh + 2 * hh * t};
    n = slopeNormal;
  });
  AddCap(b, rt, hh, 1.0f, segments);
  AddCap(b, rb, -hh, -1.0f, segments);
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Cone);
  s.bottomRadius = bottomRadius;
  s.topRadius = topRadius;
  s.height = height;
  s.segments = segments;
  s.color = color;
  return Remember(b.Build(rt == rb ? "Cylinder" : "Cone"), s);
}

std::shared_ptr<Mesh> ProceduralMeshes::Capsule(float radius, float height, int segments, int capRings,
                                                const Color& color) {
  MeshBuilder b(color);
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  radius = std::max(0.0f, radius);
  float half = std::max(0.0f, std::abs(height) * 0.5f - radius);  // half length of the straight part
  // One profile: bottom cap, straight wall, top cap. Rings 0..capRings walk the bottom cap, the next
  // capRings + 1 the top, and the quad strip between them is the wall.
  int steps = 2 * capRings + 1;
  AddLathe(b, segments, steps, 1.0f, 0.0f, [&](float t, Vec2& p, Vec2& n) {
    int ring = static_cast<int>(std::lround(t * static_cast<float>(steps)));
    bool top = ring > capRings;
    float k = top ? static_cast<float>(ring - capRings - 1) / capRings : static_cast<float>(ring) / capRings;
    float polar = top ? 0.5f * math::kPi * (1.0f - k) : math::kPi * (1.0f - 0.5f * k);
    n = {std::sin(polar), std::cos(polar)};
    p = n * radius + Vec2(0, top ? half : -half);
  });
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Capsule);
  s.radius = radius;
  s.height = height;
  s.segments = segments;
  s.capRings = capRings;
  s.color = color;
  return Remember(b.Build("Capsule"), s);
}

std::shared_ptr<Mesh> ProceduralMeshes::Torus(float majorRadius, float minorRadius, int majorSegments,
                                              int minorSegments, const Color& color) {
  MeshBuilder b(color);
  majorSegments = std::max(3, majorSegments);
  minorSegments = std::max(3, minorSegments);
  AddLathe(b, majorSegments, minorSegments, 0.0f, 1.0f, [&](float t, Vec2& p, Vec2& n) {
    float a = kTau * t;
    n = {std::cos(a), std::sin(a)};
    p = Vec2(majorRadius, 0) + n * minorRadius;
  });
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Torus);
  s.majorRadius = majorRadius;
  s.minorRadius = minorRadius;
  s.majorSegments = majorSegments;
  s.minorSegments = minorSegments;
  s.color = color;
  return Remember(b.Build("Torus"), s);
}

std::shared_ptr<Mesh> ProceduralMeshes::Coin(float radius, float height, int segments, const Color& color) {
  MeshBuilder b(color);
  segments = std::max(8, segments);
  const float r = std::max(0.0f, radius), h = std::max(0.0f, std::abs(height) * 0.5f);
  // The profile of the upper half from the field out to the edge, as (radius, y) corners; the lower half
  // mirrors it. Each band between two corners is flat in profile, so every bevel keeps a crisp edge.
  const float field = 0.55f * h, edge = 0.45f * h;
  const Vec2 corners[] = {{0.72f * r, field}, {0.80f * r, h}, {0.91f * r, h}, {r, edge}};
  auto addBand = [&](Vec2 p0, Vec2 p1, float side) {
    const Vec2 along = p1 - p0;
    // Outward: up on the upper face (the inner bevel, climbing from the field, faces the middle), down on
    // the lower one, and away from the axis on the edge.
    Vec2 normal = glm::normalize(Vec2(along.y, -along.x));
    if (normal.y * side < 0 || (std::abs(normal.y) < 1e-6f && normal.x < 0)) normal = -normal;
    AddLathe(b, segments, 1, 0.0f, 1.0f, [&](float t, Vec2& p, Vec2& n) {
      p = p0 + along * t;
      n = normal;
    });
  };
  AddCap(b, corners[0].x, field, 1.0f, segments);
  AddCap(b, corners[0].x, -field, -1.0f, segments);
  const auto fieldEnd = static_cast<uint32_t>(2 * (segments + 2));
  for (float side : {1.0f, -1.0f}) {
    for (size_t i = 0; i + 1 < std::size(corners); ++i) {
      const Vec2 p0 = corners[i], p1 = corners[i + 1];
      addBand({p0.x, p0.y * side}, {p1.x, p1.y * side}, side);
    }
  }
  addBand({r, -edge}, {r, edge}, 1.0f);

  // The star on each face: a closed prism whose foot sits just under the field and whose top, a little
  // smaller than the foot, stands below the rim, so its sloped walls catch the light like a stamped relief.
  const float outer = 0.50f * r, inner = 0.22f * r, foot = field - 0.1f * h, top = 0.88f * h, shrink = 0.86f;
  for (float side : {1.0f, -1.0f}) {
    std::vector<Vec3> outline;
    for (int k = 0; k < 10; ++k) {
      const float a = kTau * static_cast<float>(k) / 10.0f;
      const float rr = k % 2 == 0 ? outer : inner;
      outline.emplace_back(std::sin(a) * rr * side, 0.0f, std::cos(a) * rr);
    }
    const Vec3 up(0, side, 0);
    auto at = [&](const Vec3& p, float y, float scale) { return Vec3(p.x * scale, y * side, p.z * scale); };
    for (float y : {top, foot}) {
      const bool isTop = y == top;
      const Vec3 n = isTop ? up : -up;
      const float scale = isTop ? shrink : 1.0f;
      const uint32_t centre = b.AddVertex(at(Vec3(0), y, 1.0f), n, {0.5f, 0.5f});
      std::vector<uint32_t> ring;
      for (const Vec3& p : outline) ring.push_back(b.AddVertex(at(p, y, scale), n, {0.5f, 0.5f}));
      for (size_t k = 0; k < ring.size(); ++k) b.AddTriangle(centre, ring[k], ring[(k + 1) % ring.size()]);
    }
    for (size_t k = 0; k < outline.size(); ++k) {
      const Vec3& p = outline[k];
      const Vec3& q = outline[(k + 1) % outline.size()];
      const Vec3 a0 = at(p, foot, 1.0f), a1 = at(q, foot, 1.0f), b1 = at(q, top, shrink), b0 = at(p, top, shrink);
      Vec3 n = glm::normalize(glm::cross(a1 - a0, b0 - a0));
      const Vec3 mid = (a0 + a1) * 0.5f;
      if (glm::dot(n, Vec3(mid.x, 0, mid.z)) < 0) n = -n;
      b.AddQuad(b.AddVertex(a0, n, {0, 0}), b.AddVertex(a1, n, {1, 0}), b.AddVertex(b1, n, {1, 1}),
                b.AddVertex(b0, n, {0, 1}));
    }
  }

  std::shared_ptr<Mesh> mesh = b.Build("Coin");
  // Vertex ranges in the order they were added: the two caps of the field, three bands a face, the edge.
  const auto bandVertices = static_cast<uint32_t>(2 * (segments + 1));
  const uint32_t edgeFirst = fieldEnd + 6 * bandVertices, edgeEnd = edgeFirst + bandVertices;
  const uint32_t sunken = PackColor({color.r * 0.80f, color.g * 0.74f, color.b * 0.70f, color.a});
  const uint32_t edgeShade = PackColor({color.r * 0.86f, color.g * 0.62f, color.b * 0.45f, color.a});
  std::vector<MeshVertex>& vertices = mesh->mutableVertices();
  for (uint32_t i = 0; i < fieldEnd && i < vertices.size(); ++i) vertices[i].color = sunken;
  for (uint32_t i = edgeFirst; i < edgeEnd && i < vertices.size(); ++i) vertices[i].color = edgeShade;
  mesh->MarkChanged();
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Coin);
  s.radius = radius;
  s.height = height;
  s.segments = segments;
  s.color = color;
  return Remember(mesh, s);
}

std::shared_ptr<Mesh> ProceduralMeshes::Plane(float width, float depth, int columns, int rows, const Color& color) {
  MeshBuilder b(color);
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  b.AddGrid(columns, rows, [&](int c, int r) {
    float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
    b.AddVertex({(u - 0.5f) * width, 0, (0.5f - v) * depth}, {0, 1, 0}, {u, v});
  });
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Plane);
  s.width = width;
  s.depth = depth;
  s.columns = columns;
  s.rows = rows;
  s.color = color;
  return Remember(b.Build("Plane"), s);
}

}  // namespace engine
