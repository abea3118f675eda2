#pragma once
// One continuous mesh deformed by bones: every vertex follows up to four bones by weight (linear blend
// skinning). Its vertices are given in the bind pose; each bone keeps the inverse of its bind-pose matrix,
// so a bone's skinning matrix is its world matrix now times that inverse. The index list is cut into named
// submeshes, each drawn with its own material (skin, hair, outfit, ...) and shown or hidden on its own.
//
// Skins are files (`.skin`, written by tools such as chargen) loaded by name from the assets folder. The
// format is little-endian binary: "BWSK", version 1, the bones (name, inverse bind matrix), the submeshes
// (name, first index, index count, flags), the box the positions are quantised in, the vertices (position
// as three u16 in that box, normal as three s8 and a pad byte, RGBA8 colour, four bone indices, four
// weights in 1/255) and the triangles (u16 indices).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

/// One vertex as the GPU reads it.
struct SkinVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  uint32_t color = 0xFFFFFFFFu;  // RGBA8, multiplied with the submesh's material colour
  uint8_t bones[4] = {0, 0, 0, 0};
  uint8_t weights[4] = {255, 0, 0, 0};  // sum 255
};

/// A vertical elliptic cylinder round a submesh in the bind pose, which a patterned material's texture is
/// wrapped on: once around the axis (by the angle on the ellipse of the part's box, so a torso wider than
/// deep is not stretched across its front), and down from the top by the same length per texture as once
/// around, so the texture's cells come out about square. Given in bind space, the pattern moves with the
/// bones, as printed cloth would. The texture's middle column faces +z (her front), its left and right
/// edges meet behind her; for a bind-space point p, u = atan2(p.x - axis.x, (p.z - axis.y) * aspect) / 2pi
/// + 1/2 and v = (top - p.y) / circumference, both taken modulo 1.
struct SkinWrap {
  /// Where the axis (parallel to y) crosses the xz plane: the middle of the part's box.
  Vec2 axis{0};
  /// Half the box's width along x over half its depth along z (the ellipse's shape).
  float aspect = 1;
  /// The part's highest y, where the texture's top row lies.
  float top = 0;
  /// Length of one turn round the ellipse through the part's mean (at least 1 mm).
  float circumference = 1;
};

/// A named run of the index list drawn with one material.
struct SkinSubmesh {
  std::string name;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  /// Drawn with the dark outline around the silhouette (body, hair and clothes; not the face's details).
  bool outline = true;
};

class SkinnedMesh {
 public:
  /// Bones one skin may have (the shader's array).
  static constexpr int kMaxBones = 32;
  /// Vertices one skin may have (16-bit indices).
  static constexpr size_t kMaxVertices = 65535;

  SkinnedMesh();

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  std::vector<SkinVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<SkinSubmesh> submeshes;
  /// Bone names in index order (the object names or paths the renderer's bones are matched against).
  std::vector<std::string> boneNames;
  /// Per bone: the inverse of its world matrix in the bind pose.
  std::vector<Mat4> inverseBind;
  /// Name for logs.
  std::string name = "Skin";

  /// Recomputes the per-bone boxes and bumps the version; call after editing the vectors.
  void MarkChanged();
  /// Per bone: the box, in the bone's own bind space, of every vertex that bone moves at all. Whatever the
  /// pose, the skinned mesh lies inside the union of these boxes carried by the bones' matrices.
  const std::vector<Bounds>& boneBounds() const { return boneBounds_; }
  /// True for a bone that moves no vertex (its box is meaningless).
  bool BoneUnused(size_t bone) const { return bone >= boneUsed_.size() || !boneUsed_[bone]; }
  /// The cylinder a texture is wrapped on for the submesh whose indices start at `firstIndex` (a plain
  /// default for a start no submesh has).
  const SkinWrap& WrapAt(uint32_t firstIndex) const;
  /// Index of the submesh called `name`, or -1.
  int FindSubmesh(const std::string& name) const;
  /// Number of triangles.
  size_t triangleCount() const { return indices.size() / 3; }

  /// Checks the mesh's own consistency (counts, index and bone ranges, weights, finite numbers); false
  /// with the first problem in `error`.
  bool Validate(std::string* error) const;
  /// The file form of the mesh (see the header comment); positions and normals are quantised.
  std::vector<uint8_t> Encode() const;
  /// Reads the file form; null, with a message saying what is wrong, for a damaged or foreign file.
  static std::shared_ptr<SkinnedMesh> Decode(const std::vector<uint8_t>& bytes, std::string* error);
  /// Writes Encode() to `file`; false when it cannot be written.
  bool Save(const std::filesystem::path& file) const;
  /// Reads a file; null with the reason in `error`.
  static std::shared_ptr<SkinnedMesh> Load(const std::filesystem::path& file, std::string* error);
  /// The skin at `relative` under the assets folder ("characters/Cheerleader.skin"), loaded once per engine
  /// and shared; null, with one error line per engine, when it is missing or damaged.
  static std::shared_ptr<SkinnedMesh> Shared(const std::string& relative);

 private:
  static inline uint64_t nextId_ = 1;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<Bounds> boneBounds_;
  std::vector<bool> boneUsed_;
  std::vector<SkinWrap> wraps_;  // per submesh
};

}  // namespace engine
