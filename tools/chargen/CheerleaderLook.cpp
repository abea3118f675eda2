#include "tools/chargen/CheerleaderLook.h"

#include <string>

#include "engine/math/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShape.h"
#include "engine/render/RenderData.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tools/chargen/CheerleaderLayout.h"

namespace chargen {
namespace {

using engine::Color;
using engine::MeshShape;
using engine::MeshShapeKind;
using engine::Vec3;
using P = QuorvinExtra::PartName;

// Squad colours: a warm skin, caramel hair, hot pink with white trim, gold pom-poms.
const Color kSkin{1.0f, 0.82f, 0.69f, 1};
const Color kHair{0.62f, 0.34f, 0.16f, 1};
const Color kSquad{1.0f, 0.26f, 0.52f, 1};
const Color kTrim{1, 1, 1, 1};
const Color kEyes{0.15f, 0.12f, 0.25f, 1};
const Color kMouth{0.86f, 0.30f, 0.36f, 1};
const Color kPomPom{1.0f, 0.82f, 0.20f, 1};
const Color kBow{0.30f, 0.65f, 1.0f, 1};

struct BodyPiece {
  P bone;
  MeshShape shape;
  Color color;
  const char* look;
  Vec3 position;
  Vec3 rotation{0};
  Vec3 scale{1};
};

MeshShape Sphere(float radius, int segments = 16, int rings = 10) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Sphere);
  s.radius = radius;
  s.segments = segments;
  s.rings = rings;
  return s;
}

MeshShape Capsule(float radius, float height) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Capsule);
  s.radius = radius;
  s.height = height;
  s.segments = 14;
  s.capRings = 4;
  return s;
}

MeshShape Cone(float bottom, float top, float height) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Cone);
  s.bottomRadius = bottom;
  s.topRadius = top;
  s.height = height;
  s.segments = 18;
  return s;
}

MeshShape Disc(float radius, float thickness) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Cylinder);
  s.radius = radius;
  s.height = thickness;
  s.direction = 2;
  s.segments = 14;
  return s;
}

MeshShape Shoe(const Vec3& size) {
  MeshShape s = MeshShape::Defaults(MeshShapeKind::Box);
  s.size = size;
  s.radius = 0.035f;
  s.cornerSegments = 2;
  return s;
}

// Offsets are in each bone's space; every bone but the Hip is upright at rest, and the Hip's turn is about
// y only, so the skirt's cone along y is unaffected by it.
std::vector<BodyPiece> Parts() {
  std::vector<BodyPiece> parts = {
      {P::Head, Sphere(0.16f, 20, 12), kSkin, "Skin", {0, 0.16f, 0}},
      {P::Head, Sphere(0.026f, 8, 6), kEyes, "Eyes", {-0.06f, 0.175f, 0.145f}, Vec3(0), {1, 1.35f, 0.6f}},
      {P::Head, Sphere(0.026f, 8, 6), kEyes, "Eyes", {0.06f, 0.175f, 0.145f}, Vec3(0), {1, 1.35f, 0.6f}},
      {P::Head, Sphere(0.02f, 8, 6), kMouth, "Mouth", {0, 0.095f, 0.15f}, Vec3(0), {1.8f, 0.6f, 0.5f}},
      {P::Head, Sphere(0.172f, 20, 12), kHair, "Hair", {0, 0.205f, -0.025f}, Vec3(0), {1.03f, 0.86f, 1.0f}},
      {P::Head, Capsule(0.055f, 0.30f), kHair, "Hair", {0, 0.13f, -0.22f}, {20, 0, 0}},
      {P::Head, Sphere(0.045f, 10, 8), kBow, "Bow", {0, 0.27f, -0.16f}, Vec3(0), {1.7f, 0.8f, 0.8f}},
      {P::Neck, Capsule(0.05f, 0.16f), kSkin, "Skin", {0, 0.05f, 0}},
      {P::Spine2, Capsule(0.15f, 0.36f), kSquad, "Squad", {0, 0.15f, 0}, Vec3(0), {1, 1, 0.78f}},
      {P::Spine2, Disc(0.06f, 0.02f), kTrim, "Trim", {0, 0.17f, 0.115f}},
      {P::Spine1, Capsule(0.12f, 0.26f), kSkin, "Skin", {0, 0.08f, 0}, Vec3(0), {1, 1, 0.8f}},
      {P::Spine, Capsule(0.125f, 0.22f), kTrim, "Trim", {0, 0.06f, 0}, Vec3(0), {1, 1, 0.82f}},
      {P::Hip, Cone(0.31f, 0.15f, 0.28f), kSquad, "Squad", {0, -0.08f, 0}},
  };
  for (const bool left : {true, false}) {
    const float s = left ? -1.0f : 1.0f;
    auto side = [left](P l, P r) { return left ? l : r; };
    parts.push_back({side(P::LeftUpLeg, P::RightUpLeg), Capsule(0.09f, 0.55f), kSkin, "Skin", {0, -0.25f, 0}});
    parts.push_back({side(P::LeftLeg, P::RightLeg), Capsule(0.07f, 0.50f), kSkin, "Skin", {0, -0.24f, 0}});
    parts.push_back({side(P::LeftFoot, P::RightFoot), Shoe({0.11f, 0.09f, 0.25f}), kTrim, "Trim", {0, -0.045f, 0.06f}});
    parts.push_back(
        {side(P::LeftShoulder, P::RightShoulder), Sphere(0.07f, 12, 8), kSquad, "Squad", {0.13f * s, 0, 0}});
    parts.push_back({side(P::LeftArm, P::RightArm), Capsule(0.058f, 0.35f), kSkin, "Skin", {0, -0.155f, 0}});
    parts.push_back({side(P::LeftForeArm, P::RightForeArm), Capsule(0.05f, 0.31f), kSkin, "Skin", {0, -0.125f, 0}});
    parts.push_back({side(P::LeftHand, P::RightHand), Sphere(0.11f, 12, 8), kPomPom, "PomPom", {0, -0.09f, 0}});
  }
  return parts;
}

}  // namespace

void CheerleaderLook::AddBody(engine::GameObject& root) {
  engine::GameObject* body = engine::GameObject::Create(kBodyName, &root.transform());
  auto* renderer = body->AddComponent<engine::SkinnedMeshRenderer>();
  for (const BodyPiece& p : Parts()) {
    engine::Transform* bone = root.transform().Find(CheerleaderLayout::PathOf(p.bone));
    if (!bone) continue;
    engine::Material look(p.color, p.look);
    renderer->AddPart(bone->gameObject(), engine::RenderData::SharedMesh(p.shape),
                      engine::RenderData::SharedMaterial(look), p.position, engine::math::FromEuler(p.rotation),
                      p.scale);
  }
}

}  // namespace chargen
