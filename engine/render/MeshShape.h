#pragma once
// The recipe of a procedural mesh: which shape and its parameters. Meshes built from a recipe remember it,
// so a mesh in a template can be written back and equal recipes can share one mesh.

#include <memory>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class Mesh;
template <class T>
class FieldList;

/// The procedural shapes a recipe can name.
enum class MeshShapeKind { Box, Sphere, Cylinder, Cone, Capsule, Torus, Plane, Coin };

struct MeshShape {
  /// Which shape; the parameters below that it does not use are ignored.
  MeshShapeKind kind = MeshShapeKind::Box;
  /// Box: full edge lengths, metres.
  Vec3 size{1};
  /// Sphere, cylinder, capsule, coin radius; box edge rounding (0: sharp), metres.
  float radius = 0.5f;
  /// Box: segments of each rounded edge.
  int cornerSegments = 3;
  /// Cylinder, cone, capsule: length along `direction` (capsule: caps included); coin: thickness, metres.
  float height = 1.0f;
  /// Cylinder, cone, capsule, coin: local axis of the length, 0 x, 1 y, 2 z.
  int direction = 1;
  /// Cone radii at the low and high end, metres.
  float bottomRadius = 0.5f;
  float topRadius = 0.0f;
  /// Sphere, cylinder, cone, capsule, coin: divisions around the axis.
  int segments = 20;
  /// Sphere: divisions from pole to pole.
  int rings = 12;
  /// Capsule: divisions of each cap.
  int capRings = 5;
  /// Torus ring and tube radii, metres, and their divisions.
  float majorRadius = 0.5f;
  float minorRadius = 0.15f;
  int majorSegments = 28;
  int minorSegments = 12;
  /// Plane extent along x and z, metres, and its grid.
  float width = 10.0f;
  float depth = 10.0f;
  int columns = 1;
  int rows = 1;
  /// Vertex colour (multiplied with the material's).
  Color color = Color::White();

  /// Data keys of the parameters (every shape's; RenderData picks the ones a kind uses).
  static void Describe(FieldList<MeshShape>& f);
  /// The recipe of `kind` with that shape's default parameters.
  static MeshShape Defaults(MeshShapeKind kind);
  /// The data name of a shape ("capsule").
  static std::string_view KindName(MeshShapeKind kind);
  /// A new mesh of this recipe (it remembers the recipe).
  std::shared_ptr<Mesh> Build() const;
  /// True when both recipes give the same mesh (only the kind's own parameters count).
  bool SameMesh(const MeshShape& other) const;
};

}  // namespace engine
