#pragma once
// Subtrees of the scene drawn away from where their transforms are, without moving the transforms: the
// physics draws bodies between their fixed steps this way, so what game code reads keeps its simulated
// value. Each entry maps a transform to a world-space correction (a rigid move) that applies to it and
// everything below it, down to the next transform with an entry of its own. Set anew every frame.

#include <utility>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Transform;

class DrawOffsets {
 public:
  /// Forgets every entry (keeps the memory, so steady frames allocate nothing).
  void Clear() { entries_.clear(); }
  /// Draws `t` and its subtree moved by the rigid move from `t`'s simulated world pose to its drawn one
  /// (positions in metres); a second entry for `t` replaces the first.
  void Add(const Transform& t, const Vec3& simulatedPosition, const Quat& simulatedRotation, const Vec3& drawnPosition,
           const Quat& drawnRotation);
  /// Number of entries this frame.
  int size() const { return static_cast<int>(entries_.size()); }
  /// The world matrix `t` is drawn with: its own, corrected by its nearest ancestor-or-self entry.
  Mat4 DrawMatrix(const Transform& t) const;
  /// Where the renderer draws `t`'s origin, world metres.
  Vec3 DrawPosition(const Transform& t) const { return Vec3(DrawMatrix(t)[3]); }

 private:
  const Mat4* Find(const Transform& t) const;
  // Kept sorted by transform address for the lookups (a few dozen entries a frame).
  std::vector<std::pair<const Transform*, Mat4>> entries_;
};

}  // namespace engine
