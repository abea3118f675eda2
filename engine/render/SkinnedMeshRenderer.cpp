/*
 * Works out where a body's skin and rigid parts are in the world from its bones' current
 * transforms, and maps the renderer's settings to and from JSON. Matrices and bounds are computed
 * on each call, so they follow the bones without any update step. `bones` and `materials` are
 * matched to the skin by index, while `hidden` goes by submesh name. The renderer is listed with
 * the render system between OnEnable and OnDisable.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/FieldList.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/RenderData.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// The returned reference points into `parts` and is good only until that vector next grows or is
// changed.
SkinnedPart& SkinnedMeshRenderer::AddPart(GameObject& bone, std::shared_ptr<Mesh> mesh,
                                          std::shared_ptr<Material> material, const Vec3& position,
                                          const Quat& rotation, const Vec3& scale) {
  // Scales first, then turns, then moves, so the position is not scaled: with scale 2 and position
  // (0, 1, 0), mesh point (1, 0, 0) lands at (2, 1, 0).
  Mat4 offset = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
  parts.push_back({Ref<GameObject>(&bone), std::move(mesh), std::move(material), offset});
  return parts.back();
}

Mat4 SkinnedMeshRenderer::PartMatrix(const SkinnedPart& part) {
  GameObject* bone = part.bone.Get();
  if (!bone) return Mat4(1);
  return bone->transform().localToWorldMatrix() * part.offset;
}

// A failed load also removes the skin that was in use and clears the file name. An empty path
// removes the skin on purpose and counts as success.
bool SkinnedMeshRenderer::SetSkinFile(const std::string& relative) {
  std::shared_ptr<SkinnedMesh> mesh = relative.empty() ? nullptr : SkinnedMesh::Shared(relative);
  SetSkin(mesh, mesh ? relative : std::string());
  return mesh != nullptr || relative.empty();
}

// Leaves bones, materials and hidden as they are. The first two are matched by index, so a skin
// with another order needs them set again.
void SkinnedMeshRenderer::SetSkin(std::shared_ptr<SkinnedMesh> mesh, std::string file) {
  skin_ = std::move(mesh);
  skinFile_ = std::move(file);
}

// Extra entries in `bones` are allowed; only the first ones, as many as the skin has, must be
// bound.
bool SkinnedMeshRenderer::SkinDrawable() const {
  if (!skin_ || bones.size() < skin_->inverseBind.size()) return false;
  for (size_t i = 0; i < skin_->inverseBind.size(); ++i) {
    if (!bones[i]) return false;
  }
  return true;
}

// The inverse bind matrix takes a bind-pose vertex into the bone's space, and the world matrix
// carries it out again. For a bone standing in its bind pose the two cancel to identity.
Mat4 SkinnedMeshRenderer::BoneMatrix(size_t i) const {
  const GameObject* bone = i < bones.size() ? bones[i].Get() : nullptr;
  if (!bone || !skin_ || i >= skin_->inverseBind.size()) return Mat4(1);
  return bone->transform().localToWorldMatrix() * skin_->inverseBind[i];
}

// Null can mean no skin, an unknown name, a list too short or an entry left at the default; the
// caller cannot tell these apart.
std::shared_ptr<Material> SkinnedMeshRenderer::SubmeshMaterial(const std::string& submesh) const {
  const int i = skin_ ? skin_->FindSubmesh(submesh) : -1;
  return i >= 0 && static_cast<size_t>(i) < materials.size() ? materials[static_cast<size_t>(i)] : nullptr;
}

bool SkinnedMeshRenderer::SetSubmeshMaterial(const std::string& submesh, std::shared_ptr<Material> material) {
  const int i = skin_ ? skin_->FindSubmesh(submesh) : -1;
  if (i < 0) return false;
  // Grows the list only as far as needed, filling with null: setting submesh 3 on a list of one
  // leaves 1 and 2 on the default material.
  if (materials.size() <= static_cast<size_t>(i)) materials.resize(static_cast<size_t>(i) + 1);
  materials[static_cast<size_t>(i)] = std::move(material);
  return true;
}

// The list is searched before adding, so hiding a submesh twice leaves one entry.
bool SkinnedMeshRenderer::SetSubmeshVisible(const std::string& submesh, bool visible) {
  if (!skin_ || skin_->FindSubmesh(submesh) < 0) return false;
  auto it = std::find(hidden.begin(), hidden.end(), submesh);
  if (visible && it != hidden.end()) hidden.erase(it);
  if (!visible && it == hidden.end()) hidden.push_back(submesh);
  return true;
}

// Looks only at the hidden list, so a name the skin does not have also counts as visible.
bool SkinnedMeshRenderer::SubmeshVisible(const std::string& submesh) const {
  return std::find(hidden.begin(), hidden.end(), submesh) == hidden.end();
}

// With nothing to enclose, the result is a box of no size at the renderer's own position. Hidden
// submeshes still count, because the bone boxes cover all the skin's vertices.
Bounds SkinnedMeshRenderer::worldBounds() const {
  Bounds out{transform().position(), Vec3(0)};
  // The first box replaces the starting one instead of growing it; otherwise the renderer's
  // position would stretch the bounds whenever the bones are away from it.
  bool first = true;
  if (SkinDrawable()) {
    for (size_t i = 0; i < skin_->inverseBind.size(); ++i) {
      // An unused bone has only a default box, which would add space where the skin has no vertex.
      if (skin_->BoneUnused(i)) continue;
      // The box is already in the bone's space, so the world matrix alone is right; BoneMatrix
      // would apply the inverse bind pose a second time.
      Bounds b = TransformBounds(skin_->boneBounds()[i], bones[i]->transform().localToWorldMatrix());
      if (first) {
        out = b;
        first = false;
      } else {
        out.Encapsulate(b);
      }
    }
  }
  for (const SkinnedPart& p : parts) {
    // For a missing bone PartMatrix returns identity, which would put the part's box at the world
    // origin, so such parts are skipped.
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

// Reads the translation from the fourth column and each scale from the length of a basis column:
// (0, 2, 0) gives scale 2 and axis (0, 1, 0). The unit axes left over give the rotation.
OffsetParts Split(const Mat4& m) {
  OffsetParts p;
  p.position = Vec3(m[3]);
  Mat3 basis(m);
  for (int i = 0; i < 3; ++i) {
    p.scale[i] = glm::length(basis[i]);
    // A column of length zero is not divided, which would fill the basis with NaN.
    if (p.scale[i] > 0) basis[i] /= p.scale[i];
  }
  p.rotation = glm::normalize(glm::quat_cast(basis));
  return p;
}

// Multiplies in the same order as AddPart, so Split followed by Join gives back an offset with
// positive scales, up to rounding.
Mat4 Join(const OffsetParts& p) {
  return glm::translate(Mat4(1), p.position) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1), p.scale);
}

}  // namespace

// The part stores only the combined matrix. Position, rotation and scale are split out when read,
// and each setter replaces one of them and joins the three again, so with positive scales the
// other two are kept.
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

void SkinnedMeshRenderer::Describe(FieldList<SkinnedMeshRenderer>& f) {
  f.Add("parts", &SkinnedMeshRenderer::parts)
      .AddCustom(
          "skin",
          [](SkinnedMeshRenderer& r, const nlohmann::json& j, const LoadContext& ctx) {
            // An explicit null removes the skin and is not an error.
            if (j.is_null()) {
              r.SetSkin(nullptr);
              return true;
            }
            if (!j.is_string()) {
              ctx.Expected("the skin's file under the assets folder, like \"characters/Cheerleader.skin\"", j);
              return false;
            }
            if (r.SetSkinFile(j.get<std::string>())) return true;
            ctx.Error("the skin " + j.get<std::string>() + " cannot be loaded; only the parts are drawn");
            return false;
          },
          [](const SkinnedMeshRenderer& r, const WriteContext&) {
            // A skin set in code without a file name has no path to write, so it is saved as null.
            return r.skinFile().empty() ? nlohmann::json() : nlohmann::json(r.skinFile());
          })
      .Add("bones", &SkinnedMeshRenderer::bones)
      .AddCustom(
          "materials",
          [](SkinnedMeshRenderer& r, const nlohmann::json& j, const LoadContext& ctx) {
            if (!j.is_array()) {
              ctx.Expected("a list of materials, one per submesh of the skin", j);
              return false;
            }
            bool ok = true;
            // Sized to the JSON list and filled with null first, so each entry keeps its submesh
            // index even when one cannot be read.
            r.materials.assign(j.size(), nullptr);
            // The read stands before `&& ok` so that it still runs after a failure; the other way
            // round, the first bad material would stop the rest from being loaded.
            for (size_t i = 0; i < j.size(); ++i)
              ok = RenderData::ReadMaterial(r.materials[i], j[i], ctx.Child(i)) && ok;
            return ok;
          },
          [](const SkinnedMeshRenderer& r, const WriteContext&) {
            nlohmann::json out = nlohmann::json::array();
            // Null materials are written too, since leaving one out would shift the later ones
            // onto the wrong submeshes.
            for (const auto& m : r.materials) out.push_back(RenderData::WriteMaterial(m));
            return out;
          })
      .Add("hidden", &SkinnedMeshRenderer::hidden)
      .Add("outlineColor", &SkinnedMeshRenderer::outlineColor)
      .Add("outlineWidth", &SkinnedMeshRenderer::outlineWidth);
}

}  // namespace engine
