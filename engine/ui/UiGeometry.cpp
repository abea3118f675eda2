/*
 * Turns shapes into triangles kept in one vertex list and one index list, then copies them into a
 * mesh. The fill and ring builders take contour points, ask OutwardOffsets for an outward
 * direction at each one, and use it to place zero-alpha vertices whose blending with the solid
 * ones gives a soft edge. Shapes accumulate until Clear, and Emit leaves them in place, so the
 * same geometry can be emitted again. With clip planes, Emit cuts each triangle on its own, so
 * clipped triangles no longer share vertices with their neighbours.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiMesh.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

UiGeometry::Vertex Lerp(const UiGeometry::Vertex& a, const UiGeometry::Vertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
          Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t)};
}

// Sutherland-Hodgman against one half-plane; the clipped attributes are interpolated along the edge.
void ClipPolygon(std::vector<UiGeometry::Vertex>& poly, const HalfPlane& plane,
                 std::vector<UiGeometry::Vertex>& scratch) {
  scratch.clear();
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto& a = poly[i];
    const auto& b = poly[(i + 1) % poly.size()];
    float da = glm::dot(plane.normal, a.position) - plane.offset;
    float db = glm::dot(plane.normal, b.position) - plane.offset;
    if (da <= 0) scratch.push_back(a);
    // The ends lie on different sides here, one distance <= 0 and the other > 0, so da - db cannot
    // be zero. With da = -1 and db = 3, t is -1 / -4 = 0.25. The normal's length cancels in the
    // ratio, so it need not be a unit vector.
    if ((da <= 0) != (db <= 0)) scratch.push_back(Lerp(a, b, da / (da - db)));
  }
  poly.swap(scratch);
}

}  // namespace

HalfPlane HalfPlane::Through(Vec2 a, Vec2 b, Vec2 inside) {
  Vec2 d = b - a;
  Vec2 n(d.y, -d.x);
  // The normal must point away from `inside`. For a = (0,0) and b = (10,0), n is (0,-10); inside =
  // (5,5) gives -50, so n stays and the points with y >= 0 are kept.
  if (glm::dot(n, inside - a) > 0) n = -n;
  return {n, glm::dot(n, a)};
}

void UiGeometry::RoundedRectContour(const UiRect& r, float radius, int segments, std::vector<Vec2>& out) {
  out.clear();
  const Vec2 lo = r.min(), hi = r.max();
  if (segments <= 1) {
    // Below a pixel of radius the corners are square: four points (both contours of a ring get the same).
    out = {{hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}, {lo.x, lo.y}};
    return;
  }
  // A 100 by 20 rectangle with radius 30 gets 10, so neighbouring arcs can meet but not overlap.
  float rad = glm::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // Corner centres counter-clockwise from bottom-right, each arc a quarter turn starting at -90 degrees.
  const Vec2 centres[4] = {
      {hi.x - rad, lo.y + rad}, {hi.x - rad, hi.y - rad}, {lo.x + rad, hi.y - rad}, {lo.x + rad, lo.y + rad}};
  for (int c = 0; c < 4; ++c) {
    float start = -kPi * 0.5f + static_cast<float>(c) * kPi * 0.5f;
    // Both ends of the arc are emitted, so 4 segments give 5 points per corner, 20 in all. The
    // straight sides run from one corner's last point to the next corner's first.
    for (int s = 0; s <= segments; ++s) {
      float a = start + (kPi * 0.5f) * static_cast<float>(s) / static_cast<float>(segments);
      out.push_back(centres[c] + Vec2(std::cos(a), std::sin(a)) * rad);
    }
  }
}

uint32_t UiGeometry::Add(Vec2 p, Vec2 uv, const Color& c) {
  vertices_.push_back({p, uv, c});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

bool UiGeometry::OutwardOffsets(const std::vector<Vec2>& pts, std::vector<Vec2>& out) {
  const size_t n = pts.size();
  if (n < 3) return false;
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
  if (std::abs(area) < 1e-6f) return false;
  // The sum is twice the signed area, positive for counter-clockwise points with y up. Its sign
  // turns the normals below outward whichever way the contour winds.
  const float side = area > 0 ? 1.0f : -1.0f;
  const float eps2 = 1e-8f;
  out.assign(n, Vec2(0));
  for (size_t i = 0; i < n; ++i) {
    // Coincident points (square corners of a rounded contour) look past themselves to real neighbours.
    size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    // Points closer than 0.0001 (squared: 1e-8) count as coincident. The walk stops after n steps,
    // and if it found no distinct neighbour the edge length test below rejects the polygon.
    for (size_t k = 0; k < n && glm::dot(pts[prev] - pts[i], pts[prev] - pts[i]) < eps2; ++k) prev = (prev + n - 1) % n;
    for (size_t k = 0; k < n && glm::dot(pts[next] - pts[i], pts[next] - pts[i]) < eps2; ++k) next = (next + 1) % n;
    Vec2 e0 = pts[i] - pts[prev], e1 = pts[next] - pts[i];
    if (glm::dot(e0, e0) < eps2 || glm::dot(e1, e1) < eps2) return false;
    Vec2 n0 = glm::normalize(Vec2(e0.y, -e0.x)) * side;
    Vec2 n1 = glm::normalize(Vec2(e1.y, -e1.x)) * side;
    Vec2 dm = (n0 + n1) * 0.5f;
    // Dividing the averaged normal by its squared length moves both adjoining edges out by one
    // unit. Normals (0,-1) and (1,0) give dm = (0.5,-0.5), d2 = 0.5 and an offset of (1,-1).
    // Capping the factor at 16 limits the offset to 4 units in length.
    float d2 = glm::dot(dm, dm);
    // The mitre of a very sharp corner would shoot far out; cap it.
    out[i] = d2 > 1e-6f ? dm * std::min(1.0f / d2, 16.0f) : n0;
  }
  return true;
}

void UiGeometry::AddConvexFill(const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs, const Color& color,
                               float aa) {
  static std::vector<Vec2> offsets;  // main thread only, like the rest of the UI
  if (!OutwardOffsets(pts, offsets)) return;
  const size_t n = pts.size();
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  const float half = aa * 0.5f;
  // Solid core inset by half the soft edge, fringe fading out to half the soft edge beyond the contour.
  for (size_t i = 0; i < n; ++i) Add(pts[i] - offsets[i] * half, uvs[i], color);
  // A fan around the first point gives n - 2 triangles and is only right for a convex contour.
  for (size_t i = 1; i + 1 < n; ++i) {
    indices_.insert(indices_.end(), {base, base + static_cast<uint32_t>(i), base + static_cast<uint32_t>(i + 1)});
  }
  if (aa <= 0) return;
  // Keeping the same red, green and blue means only the opacity changes across the fringe.
  const Color clear(color.r, color.g, color.b, 0);
  const uint32_t outer = static_cast<uint32_t>(vertices_.size());
  for (size_t i = 0; i < n; ++i) Add(pts[i] + offsets[i] * half, uvs[i], clear);
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t j = (i + 1) % static_cast<uint32_t>(n);
    indices_.insert(indices_.end(), {base + i, base + j, outer + j, base + i, outer + j, outer + i});
  }
}

void UiGeometry::AddRing(const std::vector<Vec2>& outerPts, const std::vector<Vec2>& innerPts,
                         const std::vector<Vec2>& outerUvs, const std::vector<Vec2>& innerUvs, const Color& color,
                         float aa) {
  static std::vector<Vec2> offsets;
  if (outerPts.size() != innerPts.size() || !OutwardOffsets(outerPts, offsets)) return;
  const uint32_t n = static_cast<uint32_t>(outerPts.size());
  const uint32_t o = static_cast<uint32_t>(vertices_.size());
  for (uint32_t i = 0; i < n; ++i) Add(outerPts[i], outerUvs[i], color);
  const uint32_t in = static_cast<uint32_t>(vertices_.size());
  for (uint32_t i = 0; i < n; ++i) Add(innerPts[i], innerUvs[i], color);
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t j = (i + 1) % n;
    indices_.insert(indices_.end(), {o + i, o + j, in + j, o + i, in + j, in + i});
  }
  if (aa <= 0) return;
  const Color clear(color.r, color.g, color.b, 0);
  const uint32_t f = static_cast<uint32_t>(vertices_.size());
  // The fringe starts on the contour and reaches a full aa outward, whereas the one in
  // AddConvexFill straddles it.
  for (uint32_t i = 0; i < n; ++i) Add(outerPts[i] + offsets[i] * aa, outerUvs[i], clear);
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t j = (i + 1) % n;
    indices_.insert(indices_.end(), {o + i, o + j, f + j, o + i, f + j, f + i});
  }
}

void UiGeometry::Emit(UiMesh& mesh, const Texture* texture, const std::vector<HalfPlane>& clip) const {
  // Leaving before SetTexture keeps an empty shape from opening a draw command.
  if (indices_.empty()) return;
  mesh.SetTexture(texture);
  if (clip.empty()) {
    // The mesh may already hold other vertices, so local indices are translated to the ones it
    // hands back.
    mapped_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
      mapped_[i] = mesh.AddVertex(vertices_[i].position, vertices_[i].uv, vertices_[i].color);
    }
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
      mesh.AddTriangle(mapped_[indices_[i]], mapped_[indices_[i + 1]], mapped_[indices_[i + 2]]);
    }
    return;
  }
  std::vector<Vertex> poly, scratch;
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    poly = {vertices_[indices_[i]], vertices_[indices_[i + 1]], vertices_[indices_[i + 2]]};
    for (const HalfPlane& plane : clip) {
      ClipPolygon(poly, plane, scratch);
      if (poly.size() < 3) break;
    }
    if (poly.size() < 3) continue;
    uint32_t first = mesh.AddVertex(poly[0].position, poly[0].uv, poly[0].color);
    uint32_t prev = mesh.AddVertex(poly[1].position, poly[1].uv, poly[1].color);
    // Cutting a convex polygon with half-planes leaves it convex, so a fan covers it. One plane
    // can turn a triangle into four points, hence two triangles.
    for (size_t k = 2; k < poly.size(); ++k) {
      uint32_t cur = mesh.AddVertex(poly[k].position, poly[k].uv, poly[k].color);
      mesh.AddTriangle(first, prev, cur);
      prev = cur;
    }
  }
}

}  // namespace engine
