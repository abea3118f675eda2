/*
 * Greedy edge collapse driven by a heap of directed merges, from one vertex into a neighbour.
 * Setup lists the faces at each vertex, locks vertices that must stay, and sums the plane quadrics
 * that price a merge. The main loop pops the cheapest merge, drops it if it is out of date or
 * would harm the surface, and otherwise rewrites the faces and prices the kept vertex's edges
 * again. Positions are never moved, so the indices returned still refer to the caller's array.
 */
#include "tools/chargen/Decimate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <queue>

namespace chargen {
namespace {

using engine::Vec3;

// The symmetric 4x4 quadric of summed squared plane distances, as its ten coefficients.
struct Quadric {
  // Upper triangle row by row: aa, ab, ac, ad, bb, bc, bd, cc, cd, dd. AddPlane and Error must
  // agree on this order.
  std::array<double, 10> q{};
  void AddPlane(const Vec3& n, double d, double weight) {
    const double a = n.x, b = n.y, c = n.z;
    const double k[10] = {a * a, a * b, a * c, a * d, b * b, b * c, b * d, c * c, c * d, d * d};
    for (int i = 0; i < 10; ++i) q[static_cast<size_t>(i)] += weight * k[i];
  }
  void Add(const Quadric& o) {
    for (size_t i = 0; i < 10; ++i) q[i] += o.q[i];
  }
  // Off-diagonal terms count twice because only half the matrix is stored. The plane y = 2 (n =
  // (0,1,0), d = -2) with weight 3 gives 3 * (25 - 20 + 4) = 27 at y = 5, which is 3 times the
  // distance 3 squared.
  double Error(const Vec3& p) const {
    const double x = p.x, y = p.y, z = p.z;
    return q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y + 2 * q[5] * y * z +
           2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
  }
};

struct Candidate {
  double cost;
  uint32_t from, to;
  uint32_t stampFrom, stampTo;
  // Equal costs fall back to the vertex indices, so the order of merges does not depend on the
  // heap's internals.
  bool operator>(const Candidate& o) const {
    if (cost != o.cost) return cost > o.cost;
    if (from != o.from) return from > o.from;
    return to > o.to;
  }
};

}  // namespace

std::vector<uint32_t> Decimate(const std::vector<Vec3>& pos, const std::vector<uint32_t>& indices,
                               const std::vector<int>& group, size_t target, std::vector<int>& keptGroups) {
  const size_t faceCount = indices.size() / 3;
  std::vector<std::array<uint32_t, 3>> face(faceCount);
  std::vector<bool> faceAlive(faceCount, true);
  std::vector<std::vector<uint32_t>> facesOf(pos.size());
  for (size_t f = 0; f < faceCount; ++f) {
    face[f] = {indices[3 * f], indices[3 * f + 1], indices[3 * f + 2]};
    for (uint32_t v : face[f]) facesOf[v].push_back(static_cast<uint32_t>(f));
  }
  // Locked: on a border between groups, or on an edge with one triangle only.
  std::vector<bool> locked(pos.size(), false);
  for (size_t v = 0; v < pos.size(); ++v) {
    const auto& fs = facesOf[v];
    for (uint32_t f : fs)
      if (group[f] != group[fs.front()]) locked[v] = true;
    std::vector<uint32_t> around;
    for (uint32_t f : fs)
      for (uint32_t w : face[f])
        if (w != v) around.push_back(w);
    // Sorting puts equal neighbours side by side. The length of a run is the number of triangles
    // on that edge: 2 inside a closed surface, 1 on an open edge.
    std::sort(around.begin(), around.end());
    for (size_t i = 0; i < around.size();) {
      size_t j = i;
      while (j < around.size() && around[j] == around[i]) ++j;
      if (j - i != 2) locked[v] = true;
      i = j;
    }
  }
  std::vector<Quadric> quadric(pos.size());
  auto normalOf = [&](const std::array<uint32_t, 3>& t) {
    return glm::cross(pos[t[1]] - pos[t[0]], pos[t[2]] - pos[t[0]]);
  };
  for (size_t f = 0; f < faceCount; ++f) {
    const Vec3 n = normalOf(face[f]);
    // Twice the triangle's area; the common factor leaves the order of costs unchanged. Zero-area
    // faces have no normal to divide out and are skipped.
    const float area = glm::length(n);
    if (area <= 0) continue;
    const Vec3 u = n / area;
    const double d = -glm::dot(u, pos[face[f][0]]);
    for (uint32_t v : face[f]) quadric[v].AddPlane(u, d, area);
  }
  std::vector<uint32_t> stamp(pos.size(), 0);
  std::vector<bool> gone(pos.size(), false);
  std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> heap;
  auto push = [&](uint32_t from, uint32_t to) {
    // Only the vertex that disappears must be unlocked: an inner vertex may still merge into a
    // border one.
    if (locked[from] || gone[from] || gone[to]) return;
    Quadric q = quadric[from];
    q.Add(quadric[to]);
    heap.push({q.Error(pos[to]), from, to, stamp[from], stamp[to]});
  };
  auto pushAround = [&](uint32_t v) {
    for (uint32_t f : facesOf[v]) {
      if (!faceAlive[f]) continue;
      for (uint32_t w : face[f]) {
        if (w == v) continue;
        push(v, w);
        push(w, v);
      }
    }
  };
  for (uint32_t v = 0; v < pos.size(); ++v) pushAround(v);

  size_t alive = faceCount;
  std::vector<uint32_t> ringFrom, ringTo;
  auto ring = [&](uint32_t v, std::vector<uint32_t>& out) {
    out.clear();
    for (uint32_t f : facesOf[v])
      if (faceAlive[f])
        for (uint32_t w : face[f])
          if (w != v) out.push_back(w);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  };
  while (alive > target && !heap.empty()) {
    const Candidate c = heap.top();
    heap.pop();
    // Outdated entries stay in the heap until popped; a changed stamp means the cost was worked
    // out from an older quadric.
    if (gone[c.from] || gone[c.to] || c.stampFrom != stamp[c.from] || c.stampTo != stamp[c.to]) continue;
    // The link condition: the two ends share exactly the two neighbours of their edge.
    ring(c.from, ringFrom);
    ring(c.to, ringTo);
    std::vector<uint32_t> shared;
    std::set_intersection(ringFrom.begin(), ringFrom.end(), ringTo.begin(), ringTo.end(), std::back_inserter(shared));
    if (shared.size() != 2) continue;
    // No triangle may turn over or collapse.
    bool ok = true;
    for (uint32_t f : facesOf[c.from]) {
      if (!faceAlive[f]) continue;
      const auto& t = face[f];
      // Faces holding both ends vanish in the merge, so they need no turning test.
      if (t[0] == c.to || t[1] == c.to || t[2] == c.to) continue;
      std::array<uint32_t, 3> moved = t;
      for (uint32_t& v : moved)
        if (v == c.from) v = c.to;
      const Vec3 before = normalOf(t), after = normalOf(moved);
      const float lb = glm::length(before), la = glm::length(after);
      // 0.3 is the cosine of about 72 degrees, the most a face's normal may tilt in one merge.
      if (la < 1e-12f || glm::dot(before, after) < 0.3f * lb * la) {
        ok = false;
        break;
      }
    }
    if (!ok) continue;
    for (uint32_t f : facesOf[c.from]) {
      if (!faceAlive[f]) continue;
      auto& t = face[f];
      if (t[0] == c.to || t[1] == c.to || t[2] == c.to) {
        faceAlive[f] = false;
        // An edge with two faces takes two off the count, so 101 alive with a target of 100 ends
        // at 99.
        --alive;
        continue;
      }
      for (uint32_t& v : t)
        if (v == c.from) v = c.to;
      // Dead faces remain in these lists, which is why each walk over facesOf in the collapse
      // stage checks faceAlive.
      facesOf[c.to].push_back(f);
    }
    gone[c.from] = true;
    quadric[c.to].Add(quadric[c.from]);
    // Every edge at the kept vertex now costs anew; the others are unchanged.
    ++stamp[c.to];
    pushAround(c.to);
  }
  std::vector<uint32_t> out;
  keptGroups.clear();
  for (size_t f = 0; f < faceCount; ++f) {
    if (!faceAlive[f]) continue;
    out.insert(out.end(), face[f].begin(), face[f].end());
    keptGroups.push_back(group[f]);
  }
  return out;
}

}  // namespace chargen
