#pragma once
// Simplifies a triangle mesh by edge collapses (a vertex merged into a neighbour, which keeps its place and
// every attribute), cheapest first by the quadric error of the planes around them, until few enough
// triangles remain. Collapses that would fold a triangle over, pinch the surface or move a locked vertex
// (a colour border, an open edge) are skipped, so the shape, its borders and its manifold stay.

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace chargen {

/// Collapses edges of the triangles `indices` (into `positions`) until at most `targetTriangles` remain
/// or nothing more may collapse; `group` gives each triangle's colour group (vertices between two groups
/// stay). Returns the remaining triangles, their indices into the same `positions`, winding kept, and their
/// groups in `keptGroups`.
std::vector<uint32_t> Decimate(const std::vector<engine::Vec3>& positions, const std::vector<uint32_t>& indices,
                               const std::vector<int>& group, size_t targetTriangles, std::vector<int>& keptGroups);

}  // namespace chargen
