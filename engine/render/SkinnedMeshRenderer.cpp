#include "engine/render/SkinnedMeshRenderer.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/FieldList.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/RenderData.h"
#include "engine/render/RenderSystem.h"

namespace engine {

SkinnedPart& SkinnedMeshRenderer::AddPart(GameObject& bone, std::shared_ptr<Mesh> mesh,
                                          std::shared_ptr<Material> material, const Vec3& position,
                                          const Quat& rotation, const Vec3& scale) {
  Mat4 offset = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
  parts.push_back({Ref<GameObject>(&bone), std::move(mesh), std::move(material), offset});
  return parts.back();
}

Mat4 SkinnedMeshRenderer::PartMatrix(const SkinnedPart& part) {
  GameObject* bone = part.bone.Get();
  if (!bone) return Mat4(1);
  return bone->transform().localToWorldMatrix() * part.offset;
}

Bounds SkinnedMeshRenderer::worldBounds() const {
  Bounds out{transform().position(), Vec3(0)};
  bool first = true;
  for (const SkinnedPart& p : parts) {
    if (!p.mesh || !p.bone) continue;
    Bounds b = TransformBounds(p.mesh->bounds(), PartMatrix(p));
    if (first) {
      out = b;
      first = false;
    } else {
      out.Encapsulate(b);
    }
  }
  return out;
}

void SkinnedMeshRenderer::OnEnable() { RenderSystem::Current().skinnedRenderers().Add(this); }

void SkinnedMeshRenderer::OnDisable() { RenderSystem::Current().skinnedRenderers().Remove(this); }

namespace {

// A part's offset as translation, rotation and (positive) scale; offsets are built from those alone.
struct OffsetParts {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
};

OffsetParts Split(const Mat4& m) {
  OffsetParts p;
  p.position = Vec3(m[3]);
  Mat3 basis(m);
  for (int i = 0; i < 3; ++i) {
    p.scale[i] = glm::length(basis[i]);
    if (p.scale[i] > 0) basis[i] /= p.scale[i];
  }
  p.rotation = glm::normalize(glm::quat_cast(basis));
  return p;
}

Mat4 Join(const OffsetParts& p) {
  return glm::translate(Mat4(1), p.position) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1), p.scale);
}

}  // namespace

void SkinnedPart::Describe(FieldList<SkinnedPart>& f) {
  f.Add("bone", &SkinnedPart::bone)
      .AddCustom(
          "mesh",
          [](SkinnedPart& p, const nlohmann::json& j, const LoadContext& ctx) {
            return RenderData::ReadMesh(p.mesh, j, ctx);
          },
          [](const SkinnedPart& p, const WriteContext&) { return RenderData::WriteMesh(p.mesh); })
      .AddCustom(
          "material",
          [](SkinnedPart& p, const nlohmann::json& j, const LoadContext& ctx) {
            return RenderData::ReadMaterial(p.material, j, ctx);
          },
          [](const SkinnedPart& p, const WriteContext&) { return RenderData::WriteMaterial(p.material); })
      .AddProperty(
          "position", [](const SkinnedPart& p) { return Split(p.offset).position; },
          [](SkinnedPart& p, const Vec3& v) {
            OffsetParts o = Split(p.offset);
            o.position = v;
            p.offset = Join(o);
          })
      .AddProperty(
          "rotation", [](const SkinnedPart& p) { return Split(p.offset).rotation; },
          [](SkinnedPart& p, const Quat& q) {
            OffsetParts o = Split(p.offset);
            o.rotation = q;
            p.offset = Join(o);
          })
      .AddProperty(
          "scale", [](const SkinnedPart& p) { return Split(p.offset).scale; },
          [](SkinnedPart& p, const Vec3& s) {
            OffsetParts o = Split(p.offset);
            o.scale = s;
            p.offset = Join(o);
          });
}

void SkinnedMeshRenderer::Describe(FieldList<SkinnedMeshRenderer>& f) { f.Add("parts", &SkinnedMeshRenderer::parts); }

}  // namespace engine
