/*
 * Works in three passes over one grid: sample the field at the grid points, place a vertex in each
 * cell whose corners differ in sign, then join the vertices of the four cells round each crossed
 * grid edge. The table vertexOf links the last two passes, so all vertices must exist before the
 * first quad is built. Zero counts as outside throughout, which keeps the passes agreed on which
 * edges are crossed.
 */
#include "tools/chargen/SurfaceNets.h"

#include <algorithm>
#include <cmath>

namespace chargen {

using engine::Vec3;

// Costs six field calls. On a true distance field the result has a length close to 1.
Vec3 FieldGradient(const DistanceField& f, const Vec3& p, float h) {
  const Vec3 dx(h, 0, 0), dy(0, h, 0), dz(0, 0, h);
  return Vec3(f(p + dx) - f(p - dx), f(p + dy) - f(p - dy), f(p + dz) - f(p - dz)) / (2.0f * h);
}

SurfaceMesh MeshSurface(const DistanceField& field, const Vec3& lo, const Vec3& hi, float cell) {
  SurfaceMesh out;
  // Sample points, one more than cells: a side of 1.0 with cell 0.25 gives 5. Rounding up puts the
  // last sample at or past hi.
  const int n[3] = {std::max(2, static_cast<int>(std::ceil((hi.x - lo.x) / cell)) + 1),
                    std::max(2, static_cast<int>(std::ceil((hi.y - lo.y) / cell)) + 1),
                    std::max(2, static_cast<int>(std::ceil((hi.z - lo.z) / cell)) + 1)};
  auto at = [&](int x, int y, int z) { return static_cast<size_t>(x + n[0] * (y + n[1] * z)); };
  auto point = [&](int x, int y, int z) {
    return lo + Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * cell;
  };
  std::vector<float> value(static_cast<size_t>(n[0]) * n[1] * n[2]);
  for (int z = 0; z < n[2]; ++z)
    for (int y = 0; y < n[1]; ++y)
      for (int x = 0; x < n[0]; ++x) value[at(x, y, z)] = field(point(x, y, z));

  // Cells are indexed like samples (the cell's lowest corner); -1: no vertex.
  std::vector<int32_t> vertexOf(value.size(), -1);
  for (int z = 0; z + 1 < n[2]; ++z) {
    for (int y = 0; y + 1 < n[1]; ++y) {
      for (int x = 0; x + 1 < n[0]; ++x) {
        float v[8];
        int inside = 0;
        for (int c = 0; c < 8; ++c) {
          // The corner number's bits are its offsets: bit 0 is x, bit 1 is y, bit 2 is z, so
          // corner 5 is (1, 0, 1).
          v[c] = value[at(x + (c & 1), y + ((c >> 1) & 1), z + ((c >> 2) & 1))];
          inside += v[c] < 0 ? 1 : 0;
        }
        if (inside == 0 || inside == 8) continue;
        Vec3 sum(0);
        int crossings = 0;
        for (int c = 0; c < 8; ++c) {
          for (int bit = 1; bit < 8; bit <<= 1) {
            // Starting only from the end where the bit is clear visits each of the 12 edges once.
            if (c & bit) continue;
            const int d = c | bit;
            if ((v[c] < 0) == (v[d] < 0)) continue;
            // Where the field is zero along the edge: values -1 and 3 give -1 / -4 = 0.25. The
            // signs differ, so the divisor cannot be zero.
            const float t = v[c] / (v[c] - v[d]);
            const Vec3 a(static_cast<float>(c & 1), static_cast<float>((c >> 1) & 1), static_cast<float>((c >> 2) & 1));
            const Vec3 b(static_cast<float>(d & 1), static_cast<float>((d >> 1) & 1), static_cast<float>((d >> 2) & 1));
            sum += a + (b - a) * t;
            ++crossings;
          }
        }
        const Vec3 base = point(x, y, z);
        // Mixed corners guarantee at least one crossing. The sum is in cell units, hence the
        // scaling.
        Vec3 p = base + sum / static_cast<float>(crossings) * cell;
        // Onto the surface, staying near the cell so thin parts do not fold.
        for (int i = 0; i < 3; ++i) {
          const Vec3 g = FieldGradient(field, p, cell * 0.25f);
          const float g2 = glm::dot(g, g);
          if (g2 < 1e-8f) break;
          // A Newton step: dividing by the squared gradient corrects for fields that grow faster
          // or slower than true distance.
          p -= g * (field(p) / g2);
          p = glm::clamp(p, base - Vec3(cell * 0.5f), base + Vec3(cell * 1.5f));
        }
        Vec3 normal = FieldGradient(field, p, cell * 0.25f);
        const float len = glm::length(normal);
        // Where the gradient vanishes there is no direction to take, so up stands in and the
        // normal keeps unit length.
        normal = len > 1e-8f ? normal / len : Vec3(0, 1, 0);
        vertexOf[at(x, y, z)] = static_cast<int32_t>(out.positions.size());
        out.positions.push_back(p);
        out.normals.push_back(normal);
      }
    }
  }

  auto addTriangle = [&](uint32_t a, uint32_t b, uint32_t c) {
    const Vec3& pa = out.positions[a];
    const Vec3 facing = glm::cross(out.positions[b] - pa, out.positions[c] - pa);
    const Vec3 outward = out.normals[a] + out.normals[b] + out.normals[c];
    // Orders the corners so that the cross product of the edges points to the same side as the
    // summed normals.
    if (glm::dot(facing, outward) < 0) std::swap(b, c);
    out.indices.insert(out.indices.end(), {a, b, c});
  };
  // Each grid edge the surface crosses joins the four cells around it.
  for (int z = 0; z < n[2]; ++z) {
    for (int y = 0; y < n[1]; ++y) {
      for (int x = 0; x < n[0]; ++x) {
        const int p[3] = {x, y, z};
        const bool in = value[at(x, y, z)] < 0;
        for (int axis = 0; axis < 3; ++axis) {
          int q[3] = {x, y, z};
          if (++q[axis] >= n[axis]) continue;
          if ((value[at(q[0], q[1], q[2])] < 0) == in) continue;
          const int u = (axis + 1) % 3, w = (axis + 2) % 3;
          // The edge needs a cell on both sides along u and w. Cells run from 0 to n - 2, so edges
          // on the box's sides get no quad.
          if (p[u] < 1 || p[w] < 1 || p[u] > n[u] - 2 || p[w] > n[w] - 2) continue;
          int32_t quad[4];
          bool ok = true;
          for (int k = 0; k < 4; ++k) {
            int c[3] = {x, y, z};
            // Walks round the edge as (-1,-1), (0,-1), (0,0), (-1,0), which makes quad[0] and
            // quad[2] opposite corners, as the split below expects.
            c[u] -= (k == 0 || k == 3) ? 1 : 0;
            c[w] -= (k == 0 || k == 1) ? 1 : 0;
            quad[k] = vertexOf[at(c[0], c[1], c[2])];
            ok = ok && quad[k] >= 0;
          }
          if (!ok) continue;
          const auto a = static_cast<uint32_t>(quad[0]), b = static_cast<uint32_t>(quad[1]),
                     c = static_cast<uint32_t>(quad[2]), d = static_cast<uint32_t>(quad[3]);
          // Split along the shorter diagonal.
          if (glm::length(out.positions[a] - out.positions[c]) <= glm::length(out.positions[b] - out.positions[d])) {
            addTriangle(a, b, c);
            addTriangle(a, c, d);
          } else {
            addTriangle(a, b, d);
            addTriangle(b, c, d);
          }
        }
      }
    }
  }
  return out;
}

}  // namespace chargen
