/*
 * Turns a shape recipe into a mesh and tells whether two recipes describe the same one. Defaults()
 * gives the starting values for a kind, Describe() names the parameters for data, and Build()
 * picks the generator, turns the result if needed and stores the recipe on the mesh. SameMesh()
 * mirrors Build(): it compares the parameters that kind's generator takes, so a change to one
 * needs the same change in the other.
 */
#include "engine/render/MeshShape.h"

#include "engine/assets/FieldList.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMeshes.h"

namespace engine {
namespace {

// Turns a mesh built along +y so its length lies along local x (0) or z (2).
void PointAlong(Mesh& mesh, int direction) {
  // Any other value, such as 1 for y, leaves the mesh as built.
  if (direction != 0 && direction != 2) return;
  // Both are quarter turns, not mirrorings, so the winding stays right and the indices need no
  // change: (0, 1, 0) becomes (1, 0, 0) or (0, 0, 1). Dropping the minus sign would turn the faces
  // inside out.
  auto turn = [direction](const Vec3& v) { return direction == 0 ? Vec3(v.y, -v.x, v.z) : Vec3(v.x, -v.z, v.y); };
  for (MeshVertex& v : mesh.mutableVertices()) {
    v.position = turn(v.position);
    v.normal = turn(v.normal);
  }
  // The turned positions need a new box, and the version moves on with them.
  mesh.MarkChanged();
}

}  // namespace

// The kind is not among these keys; KindName() gives its name separately.
void MeshShape::Describe(FieldList<MeshShape>& f) {
  using S = MeshShape;
  f.Add("size", &S::size)
      .Add("radius", &S::radius)
      .Add("cornerSegments", &S::cornerSegments)
      .Add("height", &S::height)
      .Add("direction", &S::direction)
      .Add("bottomRadius", &S::bottomRadius)
      .Add("topRadius", &S::topRadius)
      .Add("segments", &S::segments)
      .Add("rings", &S::rings)
      .Add("capRings", &S::capRings)
      .Add("majorRadius", &S::majorRadius)
      .Add("minorRadius", &S::minorRadius)
      .Add("majorSegments", &S::majorSegments)
      .Add("minorSegments", &S::minorSegments)
      .Add("width", &S::width)
      .Add("depth", &S::depth)
      .Add("columns", &S::columns)
      .Add("rows", &S::rows)
      .Add("color", &S::color);
}

MeshShape MeshShape::Defaults(MeshShapeKind kind) {
  MeshShape s;
  s.kind = kind;
  switch (kind) {
    // A radius of 0 makes Build() take the plain box instead of the rounded one.
    case MeshShapeKind::Box: s.radius = 0; break;
    case MeshShapeKind::Cylinder:
    case MeshShapeKind::Cone: s.segments = 24; break;
    case MeshShapeKind::Capsule: s.height = 2.0f; break;
    case MeshShapeKind::Coin:
      s.radius = 0.4f;
      s.height = 0.12f;
      s.segments = 28;
      break;
    // The other kinds keep the struct's own initial values.
    default: break;
  }
  return s;
}

std::string_view MeshShape::KindName(MeshShapeKind kind) {
  switch (kind) {
    case MeshShapeKind::Box: return "box";
    case MeshShapeKind::Sphere: return "sphere";
    case MeshShapeKind::Cylinder: return "cylinder";
    case MeshShapeKind::Cone: return "cone";
    case MeshShapeKind::Capsule: return "capsule";
    case MeshShapeKind::Torus: return "torus";
    case MeshShapeKind::Plane: return "plane";
    case MeshShapeKind::Coin: return "coin";
  }
  // Reached only by a value outside the enumerators.
  return "box";
}

std::shared_ptr<Mesh> MeshShape::Build() const {
  std::shared_ptr<Mesh> mesh;
  switch (kind) {
    case MeshShapeKind::Box:
      // cornerSegments matters only for a radius above 0, which SameMesh() takes into account.
      mesh = radius > 0 ? ProceduralMeshes::RoundedBox(size, radius, cornerSegments, color)
                        : ProceduralMeshes::Box(size, color);
      break;
    case MeshShapeKind::Sphere: mesh = ProceduralMeshes::Sphere(radius, segments, rings, color); break;
    case MeshShapeKind::Cylinder: mesh = ProceduralMeshes::Cylinder(radius, height, segments, color); break;
    case MeshShapeKind::Cone: mesh = ProceduralMeshes::Cone(bottomRadius, topRadius, height, segments, color); break;
    case MeshShapeKind::Capsule: mesh = ProceduralMeshes::Capsule(radius, height, segments, capRings, color); break;
    case MeshShapeKind::Torus:
      mesh = ProceduralMeshes::Torus(majorRadius, minorRadius, majorSegments, minorSegments, color);
      break;
    case MeshShapeKind::Plane: mesh = ProceduralMeshes::Plane(width, depth, columns, rows, color); break;
    case MeshShapeKind::Coin: mesh = ProceduralMeshes::Coin(radius, height, segments, color); break;
  }
  // These are the kinds with a length to lay along an axis, and the same ones for which SameMesh()
  // compares the direction.
  if (kind == MeshShapeKind::Cylinder || kind == MeshShapeKind::Cone || kind == MeshShapeKind::Capsule ||
      kind == MeshShapeKind::Coin) {
    PointAlong(*mesh, direction);
  }
  // This must come after PointAlong(), whose call to mutableVertices() clears the shape.
  mesh->shape = *this;
  return mesh;
}

// Parameters the kind does not use are ignored, so two spheres that differ only in width are the
// same. Floats are compared exactly, with no tolerance.
bool MeshShape::SameMesh(const MeshShape& o) const {
  if (kind != o.kind || color != o.color) return false;
  switch (kind) {
    case MeshShapeKind::Box:
      // Two boxes of radius 0 match even with cornerSegments 2 and 4, since Build() passes that
      // number only to the rounded box.
      return size == o.size && radius == o.radius && (radius <= 0 || cornerSegments == o.cornerSegments);
    case MeshShapeKind::Sphere: return radius == o.radius && segments == o.segments && rings == o.rings;
    case MeshShapeKind::Cylinder:
      return radius == o.radius && height == o.height && segments == o.segments && direction == o.direction;
    case MeshShapeKind::Cone:
      return bottomRadius == o.bottomRadius && topRadius == o.topRadius && height == o.height &&
             segments == o.segments && direction == o.direction;
    case MeshShapeKind::Capsule:
      return radius == o.radius && height == o.height && segments == o.segments && capRings == o.capRings &&
             direction == o.direction;
    case MeshShapeKind::Torus:
      return majorRadius == o.majorRadius && minorRadius == o.minorRadius && majorSegments == o.majorSegments &&
             minorSegments == o.minorSegments;
    case MeshShapeKind::Plane: return width == o.width && depth == o.depth && columns == o.columns && rows == o.rows;
    case MeshShapeKind::Coin:
      return radius == o.radius && height == o.height && segments == o.segments && direction == o.direction;
  }
  return false;
}

}  // namespace engine
