/*
 * Converts a bone-weighted mesh to and from its binary file form, and derives per-bone boxes and
 * per-submesh texture wraps from its vertices. Shared looks in the cache and otherwise calls Load,
 * which hands the file's bytes to Decode; Decode fills a mesh, has Validate check it, then calls
 * MarkChanged. Save goes the other way through Encode. The boxes and wraps are rebuilt only in
 * MarkChanged, so code that edits the public vectors must call it before relying on them. Encode
 * and Decode have to keep the same field order and widths.
 */
#include "engine/render/SkinnedMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/AssetCache.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'B', 'W', 'S', 'K'};
constexpr uint32_t kVersion = 1;
// Position, normal with its pad byte, colour, bone indices and weights: 22 bytes. Decode uses this
// to check the whole vertex block at once, so it must change together with the per-vertex writes
// and reads.
constexpr size_t kVertexBytes = 6 + 4 + 4 + 4 + 4;
constexpr size_t kMaxNameBytes = 256;
constexpr size_t kMaxSubmeshes = 64;
constexpr uint8_t kFlagOutline = 1;

// Appends values to a growing buffer. Integers are split by shifting, so the output is
// little-endian whatever the host's byte order.
class Writer {
 public:
  std::vector<uint8_t> out;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void U8(uint8_t v) { out.push_back(v); }
  void U16(uint16_t v) { U8(static_cast<uint8_t>(v & 0xFF)), U8(static_cast<uint8_t>(v >> 8)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
  }
  void F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32(u);
  }
  // Stored as a 16-bit length and the raw bytes, without a terminator. Longer names are cut at
  // kMaxNameBytes because Reader::Name refuses anything above it.
  void Name(const std::string& s) {
    const size_t n = std::min(s.size(), kMaxNameBytes);
    U16(static_cast<uint16_t>(n));
    Bytes(s.data(), n);
  }
};

// Reads what Writer wrote. A failure is sticky: after one read runs past the end, later reads
// return zero or an empty string, so a caller can read several fields and test `failed` once. It
// keeps a reference to the bytes, which must outlive it.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : b_(bytes) {}
  bool failed = false;
  size_t left() const { return b_.size() - at_; }
  // Checks for room without advancing. The position moves only after this succeeds, so it never
  // passes the end and left() cannot wrap below zero.
  bool Need(size_t n) {
    if (failed || left() < n) failed = true;
    return !failed;
  }
  uint8_t U8() { return Need(1) ? b_[at_++] : 0; }
  uint16_t U16() {
    if (!Need(2)) return 0;
    const uint16_t v = static_cast<uint16_t>(b_[at_] | (b_[at_ + 1] << 8));
    at_ += 2;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b_[at_ + static_cast<size_t>(i)]) << (8 * i);
    at_ += 4;
    return v;
  }
  float F32() {
    const uint32_t u = U32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  std::string Name() {
    const size_t n = U16();
    if (n > kMaxNameBytes || !Need(n)) {
      failed = true;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(b_.data() + at_), n);
    at_ += n;
    return s;
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t at_ = 0;
};

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Maps -1..1 onto -127..127, leaving -128 unused so that both signs scale alike: 0.5 gives 63.5,
// which rounds to 64, and Decode reads it back as 64/127.
int8_t Snorm8(float v) { return static_cast<int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f)); }

}  // namespace

SkinnedMesh::SkinnedMesh() : id_(nextId_++) {}

void SkinnedMesh::MarkChanged() {
  ++version_;
  const size_t bones = inverseBind.size();
  // The boxes start inside out, so the first vertex that touches a bone sets both corners.
  std::vector<Vec3> lo(bones, Vec3(1e30f)), hi(bones, Vec3(-1e30f));
  boneUsed_.assign(bones, false);
  for (const SkinVertex& v : vertices) {
    for (int k = 0; k < 4; ++k) {
      const size_t b = v.bones[k];
      // Unused slots usually name bone 0 with weight 0; counting them would stretch that bone's
      // box over vertices it does not move. The range test is needed because this can run on a
      // mesh that was never validated.
      if (v.weights[k] == 0 || b >= bones) continue;
      // In the bone's own space this point stays fixed whatever the pose. A skinned vertex is a
      // weighted mean of such points carried by their bones, so a box round all the carried boxes
      // contains it.
      const Vec3 local = Vec3(inverseBind[b] * Vec4(v.position, 1));
      lo[b] = glm::min(lo[b], local);
      hi[b] = glm::max(hi[b], local);
      boneUsed_[b] = true;
    }
  }
  boneBounds_.assign(bones, Bounds{});
  for (size_t b = 0; b < bones; ++b) {
    if (boneUsed_[b]) boneBounds_[b] = Bounds::FromMinMax(lo[b], hi[b]);
  }
  wraps_.assign(submeshes.size(), SkinWrap{});
  for (size_t k = 0; k < submeshes.size(); ++k) {
    const SkinSubmesh& sub = submeshes[k];
    // Both ends are clamped to the index list, so a submesh that reaches too far is measured only
    // over the indices that exist.
    const size_t first = std::min<size_t>(sub.firstIndex, indices.size());
    const size_t end = std::min<size_t>(first + sub.indexCount, indices.size());
    Vec3 lo3(1e30f), hi3(-1e30f);
    for (size_t i = first; i < end; ++i) {
      if (indices[i] >= vertices.size()) continue;
      lo3 = glm::min(lo3, vertices[indices[i]].position);
      hi3 = glm::max(hi3, vertices[indices[i]].position);
    }
    // Still inside out means that no usable vertex was found. The submesh keeps the default wrap,
    // and below this line `n` is at least 1.
    if (!(lo3.x <= hi3.x)) continue;
    SkinWrap& w = wraps_[k];
    w.axis = {(lo3.x + hi3.x) * 0.5f, (lo3.z + hi3.z) * 0.5f};
    // The floor keeps a part that is flat along x or z from causing a division by zero here and in
    // the distances below.
    const float a = std::max(1e-4f, (hi3.x - lo3.x) * 0.5f), b = std::max(1e-4f, (hi3.z - lo3.z) * 0.5f);
    w.aspect = a / b;
    w.top = hi3.y;
    // The mean of the vertices' distances from the axis in units of the ellipse, then Ramanujan's
    // perimeter of the ellipse scaled by it.
    double reach = 0;
    // Counted per index, not per vertex, so a vertex used by six triangles weighs six times in the
    // mean.
    size_t n = 0;
    for (size_t i = first; i < end; ++i) {
      if (indices[i] >= vertices.size()) continue;
      const Vec3& p = vertices[indices[i]].position;
      reach += std::hypot((p.x - w.axis.x) / a, (p.z - w.axis.y) / b);
      ++n;
    }
    const float ra = a * static_cast<float>(reach / static_cast<double>(n));
    const float rb = b * static_cast<float>(reach / static_cast<double>(n));
    // With ra = rb = r this reduces to 2 pi r. With ra = 0.2 and rb = 0.1 it is pi * (0.9 -
    // sqrt(0.7 * 0.5)), about 0.97.
    const float perimeter = math::kPi * (3.0f * (ra + rb) - std::sqrt((3.0f * ra + rb) * (ra + 3.0f * rb)));
    w.circumference = std::max(1e-3f, perimeter);
  }
}

// Also bounded by wraps_, which can be shorter than submeshes when some were added since the last
// MarkChanged. The first submesh with that start wins. The reference points into wraps_, so do not
// keep it across a MarkChanged.
const SkinWrap& SkinnedMesh::WrapAt(uint32_t firstIndex) const {
  static const SkinWrap kNone;
  for (size_t k = 0; k < submeshes.size() && k < wraps_.size(); ++k) {
    if (submeshes[k].firstIndex == firstIndex) return wraps_[k];
  }
  return kNone;
}

int SkinnedMesh::FindSubmesh(const std::string& wanted) const {
  for (size_t i = 0; i < submeshes.size(); ++i) {
    if (submeshes[i].name == wanted) return static_cast<int>(i);
  }
  return -1;
}

// Stops at the first problem, and `error` may be null. An empty submesh list is accepted, while
// empty bones, vertices or indices are not.
bool SkinnedMesh::Validate(std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (boneNames.size() != inverseBind.size()) return fail("the bone names and bind matrices differ in number");
  if (inverseBind.empty() || inverseBind.size() > static_cast<size_t>(kMaxBones))
    return fail("it has " + std::to_string(inverseBind.size()) + " bones (1 to " + std::to_string(kMaxBones) +
                " allowed)");
  if (vertices.empty() || vertices.size() > kMaxVertices)
    return fail("it has " + std::to_string(vertices.size()) + " vertices (1 to " + std::to_string(kMaxVertices) +
                " allowed)");
  if (indices.empty() || indices.size() % 3 != 0) return fail("its index count is not a whole number of triangles");
  if (submeshes.size() > kMaxSubmeshes) return fail("it has more than 64 submeshes");
  for (const Mat4& m : inverseBind) {
    for (int c = 0; c < 4; ++c) {
      if (!std::isfinite(m[c].x) || !std::isfinite(m[c].y) || !std::isfinite(m[c].z) || !std::isfinite(m[c].w))
        return fail("a bind matrix is not finite");
    }
  }
  for (uint32_t i : indices) {
    if (i >= vertices.size()) return fail("a triangle names vertex " + std::to_string(i) + " past the last");
  }
  for (const SkinSubmesh& s : submeshes) {
    // Added in 64 bits because a 32-bit sum could wrap and pass: 4294967295 + 3 would become 2.
    if (s.firstIndex % 3 != 0 || s.indexCount % 3 != 0 ||
        static_cast<uint64_t>(s.firstIndex) + s.indexCount > indices.size())
      return fail("submesh \"" + s.name + "\" reaches past the triangles");
  }
  for (const SkinVertex& v : vertices) {
    if (!Finite(v.position) || !Finite(v.normal)) return fail("a vertex is not finite");
    int sum = 0;
    for (int k = 0; k < 4; ++k) {
      sum += v.weights[k];
      // A slot with weight 0 may name any bone, since it has no influence.
      if (v.weights[k] && v.bones[k] >= inverseBind.size()) return fail("a vertex follows a bone that does not exist");
    }
    // Weights are whole 255ths and must match exactly: 128 + 127 passes, 85 + 85 + 84 does not.
    if (sum != 255) return fail("a vertex's weights do not add up to one");
  }
  return true;
}

// Does not validate: the narrowing casts below rely on the limits that Validate checks.
std::vector<uint8_t> SkinnedMesh::Encode() const {
  Writer w;
  w.Bytes(kMagic, 4);
  w.U32(kVersion);
  w.U32(static_cast<uint32_t>(inverseBind.size()));
  for (size_t b = 0; b < inverseBind.size(); ++b) {
    w.Name(b < boneNames.size() ? boneNames[b] : std::string());
    const float* m = &inverseBind[b][0][0];
    for (int i = 0; i < 16; ++i) w.F32(m[i]);
  }
  w.U32(static_cast<uint32_t>(submeshes.size()));
  for (const SkinSubmesh& s : submeshes) {
    w.Name(s.name);
    w.U32(s.firstIndex);
    w.U32(s.indexCount);
    w.U8(s.outline ? kFlagOutline : 0);
  }
  Vec3 lo(0), hi(0);
  if (!vertices.empty()) lo = hi = vertices.front().position;
  for (const SkinVertex& v : vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  for (int a = 0; a < 3; ++a) w.F32(lo[a]);
  for (int a = 0; a < 3; ++a) w.F32(hi[a]);
  // A flat axis has no extent, so the floor avoids 0/0. Its positions all encode as 0, and Decode,
  // which uses the plain difference, returns them exactly to `lo`.
  const Vec3 span = glm::max(hi - lo, Vec3(1e-6f));
  w.U32(static_cast<uint32_t>(vertices.size()));
  for (const SkinVertex& v : vertices) {
    // Each coordinate becomes a step of 1/65535 of the box. In a box from 0 to 2, 0.5 gives 0.25 *
    // 65535, rounded to 16384, and decodes to about 0.500008.
    for (int a = 0; a < 3; ++a)
      w.U16(static_cast<uint16_t>(std::lround(std::clamp((v.position[a] - lo[a]) / span[a], 0.0f, 1.0f) * 65535.0f)));
    // A zero normal cannot be normalised without producing NaN, so it is stored as straight up.
    const Vec3 n = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : Vec3(0, 1, 0);
    for (int a = 0; a < 3; ++a) w.U8(static_cast<uint8_t>(Snorm8(n[a])));
    w.U8(0);
    w.U32(v.color);
    w.Bytes(v.bones, 4);
    w.Bytes(v.weights, 4);
  }
  w.U32(static_cast<uint32_t>(indices.size()));
  // Fits in 16 bits because a valid mesh has at most 65535 vertices, making 65534 the highest
  // index.
  for (uint32_t i : indices) w.U16(static_cast<uint16_t>(i));
  // A member of a local is not moved implicitly on return; without the move the whole buffer would
  // be copied.
  return std::move(w.out);
}

// Counts are checked before they drive loops or allocations, and a failure returns null, so a
// half-filled mesh never reaches the caller.
std::shared_ptr<SkinnedMesh> SkinnedMesh::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<SkinnedMesh> {
    if (error) *error = why;
    return nullptr;
  };
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("it is not a skin file");
  Reader r(bytes);
  for (int i = 0; i < 4; ++i) r.U8();
  const uint32_t version = r.U32();
  if (version != kVersion) return fail("it is a skin of format " + std::to_string(version) + ", not 1");
  auto mesh = std::make_shared<SkinnedMesh>();
  const uint32_t bones = r.U32();
  if (bones == 0 || bones > static_cast<uint32_t>(kMaxBones)) return fail("its bone count is damaged");
  for (uint32_t b = 0; b < bones && !r.failed; ++b) {
    mesh->boneNames.push_back(r.Name());
    Mat4 m(1);
    float* p = &m[0][0];
    for (int i = 0; i < 16; ++i) p[i] = r.F32();
    mesh->inverseBind.push_back(m);
  }
  const uint32_t subs = r.U32();
  if (subs > kMaxSubmeshes) return fail("its submesh count is damaged");
  for (uint32_t s = 0; s < subs && !r.failed; ++s) {
    SkinSubmesh sub;
    sub.name = r.Name();
    sub.firstIndex = r.U32();
    sub.indexCount = r.U32();
    sub.outline = (r.U8() & kFlagOutline) != 0;
    mesh->submeshes.push_back(sub);
  }
  Vec3 lo, hi;
  for (int a = 0; a < 3; ++a) lo[a] = r.F32();
  for (int a = 0; a < 3; ++a) hi[a] = r.F32();
  const uint32_t count = r.U32();
  // Asking for the whole block before the resize keeps a damaged count from allocating memory the
  // file cannot fill: 1000 vertices need 22000 bytes left. It also catches any earlier read that
  // failed.
  if (r.failed || count > kMaxVertices || !r.Need(static_cast<size_t>(count) * kVertexBytes))
    return fail("it ends before its vertices do");
  const Vec3 span = hi - lo;
  mesh->vertices.resize(count);
  for (SkinVertex& v : mesh->vertices) {
    for (int a = 0; a < 3; ++a) v.position[a] = lo[a] + span[a] * (static_cast<float>(r.U16()) / 65535.0f);
    // The cast to int8_t restores the sign: byte 129 becomes -127 and decodes to -1.
    for (int a = 0; a < 3; ++a) v.normal[a] = static_cast<float>(static_cast<int8_t>(r.U8())) / 127.0f;
    r.U8();
    // Rounding to 8 bits leaves normals slightly off unit length. Those near zero have no usable
    // direction and are left alone.
    if (glm::length(v.normal) > 1e-3f) v.normal = glm::normalize(v.normal);
    v.color = r.U32();
    for (uint8_t& b : v.bones) b = r.U8();
    for (uint8_t& w : v.weights) w = r.U8();
  }
  const uint32_t indexCount = r.U32();
  if (r.failed || !r.Need(static_cast<size_t>(indexCount) * 2)) return fail("it ends before its triangles do");
  mesh->indices.resize(indexCount);
  for (uint32_t& i : mesh->indices) i = r.U16();
  if (r.left() != 0) return fail("it has " + std::to_string(r.left()) + " bytes past its end");
  std::string why;
  // Runs before MarkChanged so that the derived data is built only from indices, bones and weights
  // known to be in range.
  if (!mesh->Validate(&why)) return fail(why);
  mesh->MarkChanged();
  return mesh;
}

bool SkinnedMesh::Save(const std::filesystem::path& file) const {
  const std::vector<uint8_t> bytes = Encode();
  std::error_code ec;
  // The error code is not examined: if the folder is still missing, opening the file fails and the
  // stream's state makes the result false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::shared_ptr<SkinnedMesh> SkinnedMesh::Load(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    if (error) *error = "it cannot be read (" + ec.message() + ")";
    return nullptr;
  }
  // A skin of the largest allowed size is far below this; anything bigger is not ours.
  if (size > (64u << 20)) {
    if (error) *error = "it is " + std::to_string(size) + " bytes, too large for a skin";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses round the first argument keep this from being parsed as a function
  // declaration. If the file did not open, the bytes are empty and Decode refuses them.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto mesh = Decode(bytes, error);
  if (mesh) mesh->name = file.filename().string();
  return mesh;
}

// Failures are cached as null too, so a bad file is tried and logged once. Callers receive the
// same mesh object, so an edit through one shows in all. The key is the path text as given.
std::shared_ptr<SkinnedMesh> SkinnedMesh::Shared(const std::string& relative) {
  auto& cache = AssetCache<std::map<std::string, std::shared_ptr<SkinnedMesh>>>::Current().items;
  auto it = cache.find(relative);
  if (it != cache.end()) return it->second;
  std::string why;
  const std::filesystem::path file = Assets::Path(relative);
  std::shared_ptr<SkinnedMesh> mesh = Load(file, &why);
  if (!mesh) Log::Error("Render: the skin " + file.string() + " is not drawn: " + why);
  cache.emplace(relative, mesh);
  return mesh;
}

}  // namespace engine
