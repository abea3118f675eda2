#include "tools/chargen/CheerleaderSkin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/MathUtil.h"
#include "engine/render/Mesh.h"
#include "tools/chargen/CheerleaderLayout.h"
#include "tools/chargen/Decimate.h"
#include "tools/chargen/SurfaceNets.h"

namespace chargen {
namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using P = QuorvinExtra::PartName;

// Submesh order; the regions below index it.
enum Region {
  kRSkin,
  kRTop,
  kRShoes,
  kRSkirt,
  kRHair,
  kRBow,
  kRPomPoms,
  kREyes,
  kREyeShine,
  kRBrows,
  kRBrowsFocused,
  kRBlush,
  kRMouthSmile,
  kRMouthGrin,
  kRMouthOpen,
  kRMouthSet,
  kRRegionCount
};

constexpr std::array<SkinLook, kRRegionCount> kLooks = {{
    {"Skin", true, false},
    {"Top", true, false},
    {"Shoes", true, false},
    {"Skirt", true, false},
    {"Hair", true, false},
    {"Bow", true, false},
    {"PomPoms", true, false},
    {"Eyes", false, false},
    {"EyeShine", false, false},
    {"Brows", false, false},
    {"Brows.Focused", false, true},
    {"Blush", false, false},
    {"Mouth.Smile", false, false},
    {"Mouth.Grin", false, true},
    {"Mouth.Open", false, true},
    {"Mouth.Set", false, true},
}};

// The ponytail's bones: no limbs of the doll (no bodies, no joints), keyed past the limbs' names.
constexpr P kTail = static_cast<P>(21);
constexpr P kTailTip = static_cast<P>(22);

// ---- Distance shapes (IQ's formulas), in the rest body frame -------------------------------------------

float SmoothMin(float a, float b, float k) {
  if (k <= 0) return std::min(a, b);
  const float h = std::max(k - std::abs(a - b), 0.0f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}

float SmoothMax(float a, float b, float k) { return -SmoothMin(-a, -b, k); }

float RoundCone(const Vec3& p, const Vec3& a, const Vec3& b, float r1, float r2) {
  const Vec3 ba = b - a;
  const float l2 = glm::dot(ba, ba);
  const float rr = r1 - r2;
  const float a2 = l2 - rr * rr;
  const float il2 = 1.0f / l2;
  const Vec3 pa = p - a;
  const float y = glm::dot(pa, ba);
  const float z = y - l2;
  const Vec3 xv = pa * l2 - ba * y;
  const float x2 = glm::dot(xv, xv);
  const float y2 = y * y * l2;
  const float z2 = z * z * l2;
  const float k = (rr > 0 ? 1.0f : rr < 0 ? -1.0f : 0.0f) * rr * rr * x2;
  if ((z > 0 ? 1.0f : z < 0 ? -1.0f : 0.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - r2;
  if ((y > 0 ? 1.0f : y < 0 ? -1.0f : 0.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - r1;
  return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - r1;
}

float Ellipsoid(const Vec3& p, const Vec3& c, const Vec3& r, const Quat& turn) {
  const Vec3 q = glm::conjugate(turn) * (p - c);
  const float k0 = glm::length(q / r);
  const float k1 = glm::length(q / (r * r));
  return k1 > 1e-9f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, std::min(r.y, r.z));
}

// A flared skirt around the y axis through `top`: radius rTop at the waist to rBottom at the hem, with
// pleats deepening towards the hem and rounded edges.
float Skirt(const Vec3& p, const Vec3& top, float height, float rTop, float rBottom) {
  const Vec3 q = p - top;
  const float t = std::clamp(-q.y / height, 0.0f, 1.0f);
  const float angle = std::atan2(q.z, q.x);
  const float r = (rTop + (rBottom - rTop) * t) * (1.0f + 0.045f * t * std::cos(16.0f * angle));
  const float slope = (rBottom - rTop) / height;
  const float radial = (std::sqrt(q.x * q.x + q.z * q.z) - r) / std::sqrt(1.0f + slope * slope);
  const float vertical = std::max(q.y, -height - q.y);
  const float rounding = 0.02f;
  const float ox = std::max(radial + rounding, 0.0f), oy = std::max(vertical + rounding, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(radial + rounding, vertical + rounding), 0.0f) - rounding;
}

// ---- The shapes ----------------------------------------------------------------------------------------

enum class Kind { Cone, Ellipsoid };

struct Shape {
  P bone;
  Region region;
  Kind kind;
  Vec3 a;  // cone start / ellipsoid centre
  Vec3 b;  // cone end / ellipsoid radii
  float ra = 0;
  float rb = 0;
  Quat turn{1, 0, 0, 0};
};

Shape Cone(P bone, Region region, Vec3 a, Vec3 b, float ra, float rb) {
  return {bone, region, Kind::Cone, a, b, ra, rb};
}
Shape Blob(P bone, Region region, Vec3 c, Vec3 r, Quat turn = Quat(1, 0, 0, 0)) {
  return {bone, region, Kind::Ellipsoid, c, r, 0, 0, turn};
}

float Distance(const Shape& s, const Vec3& p) {
  return s.kind == Kind::Cone ? RoundCone(p, s.a, s.b, s.ra, s.rb) : Ellipsoid(p, s.a, s.b, s.turn);
}

// The head's ellipsoid as its hair and face are drawn: the face's features sit on it.
const Vec3 kHeadCenter{0, 2.20f, 0.015f};
const Vec3 kHeadRadii{0.265f, 0.25f, 0.248f};
// The hair cap, a little larger than the head.
const Vec3 kCapCenter{0, 2.226f, -0.005f};
const Vec3 kCapRadii{0.284f, 0.27f, 0.272f};
// The head as she wears it: everything drawn on the head above grown by kHeadGrow about its centre, which
// sits at kGrownCenter, so the chin stays just above her shoulders and the head is about a quarter of her
// height with its hair.
constexpr float kHeadGrow = 1.13f;
const Vec3 kGrownCenter{0, 2.19f, 0.015f};

Vec3 Grown(const Vec3& drawn) { return kGrownCenter + (drawn - kHeadCenter) * kHeadGrow; }
Vec3 AsDrawn(const Vec3& grown) { return kHeadCenter + (grown - kGrownCenter) / kHeadGrow; }

// A point of the face at (x, y) on the front of the head's ellipsoid, and the outward normal there.
void FacePoint(float x, float y, Vec3& point, Vec3& normal) {
  const Vec3 d((x - kHeadCenter.x) / kHeadRadii.x, (y - kHeadCenter.y) / kHeadRadii.y, 0);
  const float z = std::sqrt(std::max(0.0f, 1.0f - d.x * d.x - d.y * d.y));
  point = Vec3(x, y, kHeadCenter.z + kHeadRadii.z * z);
  normal = glm::normalize((point - kHeadCenter) / (kHeadRadii * kHeadRadii));
}

// A feature on the face: an ellipsoid facing out of the head, its centre `depth` along the normal.
Shape Feature(Region region, float x, float y, float depth, Vec3 radii) {
  Vec3 p, n;
  FacePoint(x, y, p, n);
  return Blob(P::Head, region, p + n * depth, radii, engine::math::FromToRotation(Vec3(0, 0, 1), n));
}
Shape FeatureStroke(Region region, float x0, float y0, float x1, float y1, float depth, float r0, float r1) {
  Vec3 p0, n0, p1, n1;
  FacePoint(x0, y0, p0, n0);
  FacePoint(x1, y1, p1, n1);
  return Cone(P::Head, region, p0 + n0 * depth, p1 + n1 * depth, r0, r1);
}

std::vector<Shape> BodyShapes() {
  std::vector<Shape> s = {
      Blob(P::Head, kRSkin, kGrownCenter, kHeadRadii * kHeadGrow),
      Cone(P::Neck, kRSkin, {0, 1.85f, 0}, {0, 2.0f, 0}, 0.054f, 0.05f),
      Blob(P::Spine2, kRTop, {0, 1.67f, 0}, {0.138f, 0.19f, 0.108f}),
      Blob(P::Spine1, kRSkin, {0, 1.47f, 0}, {0.098f, 0.12f, 0.078f}),
      Blob(P::Spine, kRSkin, {0, 1.33f, 0}, {0.11f, 0.10f, 0.086f}),
      Blob(P::Hip, kRTop, {0, 1.17f, 0}, {0.145f, 0.12f, 0.105f}),
  };
  for (const float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    auto pick = [left](P l, P r) { return left ? l : r; };
    s.push_back(Cone(pick(P::LeftShoulder, P::RightShoulder), kRTop, {0.05f * side, 1.80f, 0}, {0.19f * side, 1.80f, 0},
                     0.062f, 0.056f));
    s.push_back(
        Cone(pick(P::LeftArm, P::RightArm), kRSkin, {0.20f * side, 1.79f, 0}, {0.20f * side, 1.54f, 0}, 0.046f, 0.04f));
    s.push_back(Cone(pick(P::LeftForeArm, P::RightForeArm), kRSkin, {0.20f * side, 1.53f, 0}, {0.20f * side, 1.31f, 0},
                     0.04f, 0.034f));
    s.push_back(Blob(pick(P::LeftHand, P::RightHand), kRSkin, {0.20f * side, 1.25f, 0}, {0.036f, 0.05f, 0.04f}));
    s.push_back(Cone(pick(P::LeftUpLeg, P::RightUpLeg), kRSkin, {0.10f * side, 1.08f, 0}, {0.11f * side, 0.60f, 0},
                     0.088f, 0.062f));
    s.push_back(
        Cone(pick(P::LeftLeg, P::RightLeg), kRSkin, {0.11f * side, 0.58f, 0}, {0.11f * side, 0.15f, 0}, 0.06f, 0.044f));
    s.push_back(Blob(pick(P::LeftFoot, P::RightFoot), kRShoes, {0.11f * side, 0.072f, 0.05f}, {0.078f, 0.075f, 0.15f}));
  }
  return s;
}

// ---- Bones and the bind pose ---------------------------------------------------------------------------

struct Bones {
  std::vector<P> part;
  std::vector<int> parent;
  std::vector<Mat4> rest;    // world matrix at rest
  std::vector<Mat4> bind;    // world matrix in the modelling pose
  std::vector<Mat4> toRest;  // modelling pose -> rest body frame, per bone
  int Index(P p) const {
    for (size_t i = 0; i < part.size(); ++i)
      if (part[i] == p) return static_cast<int>(i);
    return -1;
  }
};

// Arms turned out and legs a little apart about their upper joints.
Mat4 PoseTurn(P limb, const Vec3& pivot) {
  float angle = 0;
  switch (limb) {
    case P::LeftArm: angle = 38; break;
    case P::RightArm: angle = -38; break;
    case P::LeftUpLeg: angle = 5; break;
    case P::RightUpLeg: angle = -5; break;
    default: return Mat4(1);
  }
  // The turn that sends the limb's far end outward (away from the body's middle) in the left-handed frame.
  const float outward = pivot.x < 0 ? -1.0f : 1.0f;
  Quat q = engine::math::AngleAxis(angle, Vec3(0, 0, 1));
  if ((q * Vec3(0, -1, 0)).x * outward < 0) q = glm::conjugate(q);
  return glm::translate(Mat4(1), pivot) * glm::mat4_cast(q) * glm::translate(Mat4(1), -pivot);
}

// The ponytail's pivots as drawn on the head: where it leaves the head under the bow, and half way down.
const Vec3 kTailPivot{0, 2.41f, -0.23f};
const Vec3 kTailTipPivot{0, 2.21f, -0.395f};

const std::array<TailBone, 2>& TailTable() {
  static const std::array<TailBone, 2> kTable = {{
      {"Ponytail", -1, Grown(kTailPivot), Grown(kTailTipPivot) - Grown(kTailPivot)},
      {"PonytailTip", 0, Grown(kTailTipPivot), Grown({0, 1.97f, -0.34f}) - Grown(kTailTipPivot)},
  }};
  return kTable;
}

Bones MakeBones() {
  Bones b;
  for (const LimbLayout& l : CheerleaderLayout::Limbs()) {
    b.part.push_back(l.part);
    b.parent.push_back(l.parent);
    b.rest.push_back(glm::translate(Mat4(1), l.restPosition) *
                     glm::mat4_cast(CheerleaderLayout::RestWorldRotation(l.part)));
  }
  const int head = b.Index(P::Head);
  const P keys[] = {kTail, kTailTip};
  for (size_t i = 0; i < TailTable().size(); ++i) {
    const TailBone& t = TailTable()[i];
    b.part.push_back(keys[i]);
    b.parent.push_back(t.parent < 0 ? head : b.Index(keys[t.parent]));
    b.rest.push_back(glm::translate(Mat4(1), t.restPosition));
  }
  std::vector<Mat4> delta(b.part.size(), Mat4(1));
  for (size_t i = 0; i < b.part.size(); ++i) {
    const Mat4 own = PoseTurn(b.part[i], Vec3(b.rest[i][3]));
    const Mat4 inherited = b.parent[i] < 0 ? Mat4(1) : delta[static_cast<size_t>(b.parent[i])];
    delta[i] = inherited * own;
    b.bind.push_back(delta[i] * b.rest[i]);
    b.toRest.push_back(glm::inverse(delta[i]));
  }
  return b;
}

// ---- Layers --------------------------------------------------------------------------------------------

// One surface meshed on its own: the shapes' smooth union, optionally reshaped, on one bone or (bone None)
// weighted over the bones of its shapes.
struct Layer {
  std::vector<Shape> shapes;
  float blend = 0.05f;
  float cell = 0.013f;
  // Triangles kept after simplifying the fine mesh (the surface is meshed finely for its shape, then
  // reduced so a stack of her stays cheap to draw).
  size_t triangles = 400;
  P rigidBone = P::None;
  // Applied to the union in the rest body frame; null: none.
  std::function<float(const Vec3& rest, float d)> reshape;
  // A shape of its own (in the rest frame) joined to the reshaped union; null: none.
  std::function<float(const Vec3& rest)> extra;
  Region extraRegion = kRSkin;
  // The rest-frame box of what `extra` or `reshape` adds beyond the shapes (empty: nothing).
  Vec3 extraLo{0}, extraHi{0};
  // Shapes, reshape and extra are drawn on the head as drawn (kHeadCenter) and worn grown (kHeadGrow).
  bool onHead = false;
};

// Where `p` (modelling pose) lies in the frame the layer's shapes on `bone` are drawn in.
Vec3 LayerPoint(const Layer& layer, const Bones& bones, P bone, const Vec3& p) {
  const Vec3 rest = Vec3(bones.toRest[static_cast<size_t>(bones.Index(bone))] * engine::Vec4(p, 1));
  return layer.onHead ? AsDrawn(rest) : rest;
}
// A drawn point of the layer where she wears it (rest frame).
Vec3 LayerWorn(const Layer& layer, const Vec3& drawn) { return layer.onHead ? Grown(drawn) : drawn; }

float Field(const Layer& layer, const Bones& bones, const Vec3& p, int* nearest) {
  float d = 1e9f;
  float best = 1e9f;
  for (size_t i = 0; i < layer.shapes.size(); ++i) {
    const Shape& s = layer.shapes[i];
    const float di = Distance(s, LayerPoint(layer, bones, s.bone, p));
    if (di < best) best = di, *nearest = static_cast<int>(i);
    d = SmoothMin(d, di, layer.blend);
  }
  const P restBone = layer.rigidBone != P::None ? layer.rigidBone : P::Hip;
  const Vec3 rest = LayerPoint(layer, bones, restBone, p);
  if (layer.reshape) d = layer.reshape(rest, d);
  if (layer.extra) {
    const float e = layer.extra(rest);
    if (e < d) *nearest = -1;
    d = std::min(d, e);
  }
  return layer.onHead ? d * kHeadGrow : d;
}

void LayerBox(const Layer& layer, const Bones& bones, Vec3& lo, Vec3& hi) {
  lo = Vec3(1e9f);
  hi = Vec3(-1e9f);
  auto grow = [&](const Mat4& toModel, const Vec3& a, const Vec3& b) {
    for (int c = 0; c < 8; ++c) {
      const Vec3 corner(c & 1 ? b.x : a.x, c & 2 ? b.y : a.y, c & 4 ? b.z : a.z);
      const Vec3 m = Vec3(toModel * engine::Vec4(LayerWorn(layer, corner), 1));
      lo = glm::min(lo, m);
      hi = glm::max(hi, m);
    }
  };
  for (const Shape& s : layer.shapes) {
    const Mat4 toModel = glm::inverse(bones.toRest[static_cast<size_t>(bones.Index(s.bone))]);
    if (s.kind == Kind::Cone) {
      const float r = std::max(s.ra, s.rb);
      grow(toModel, glm::min(s.a, s.b) - Vec3(r), glm::max(s.a, s.b) + Vec3(r));
    } else {
      const float r = std::max(s.b.x, std::max(s.b.y, s.b.z));
      grow(toModel, s.a - Vec3(r), s.a + Vec3(r));
    }
  }
  if (layer.extraLo != layer.extraHi) {
    const P restBone = layer.rigidBone != P::None ? layer.rigidBone : P::Hip;
    grow(glm::inverse(bones.toRest[static_cast<size_t>(bones.Index(restBone))]), layer.extraLo, layer.extraHi);
  }
  lo -= Vec3(layer.blend + 3 * layer.cell);
  hi += Vec3(layer.blend + 3 * layer.cell);
}

std::vector<Layer> Layers() {
  std::vector<Layer> layers;
  Layer body;
  body.shapes = BodyShapes();
  body.blend = 0.045f;
  body.cell = 0.016f;
  body.triangles = 3600;
  layers.push_back(body);

  Layer skirt;
  skirt.rigidBone = P::Hip;
  skirt.cell = 0.018f;
  skirt.triangles = 700;
  skirt.extra = [](const Vec3& p) { return Skirt(p, {0, 1.31f, 0}, 0.27f, 0.135f, 0.275f); };
  skirt.extraRegion = kRSkirt;
  skirt.extraLo = {-0.34f, 1.01f, -0.34f};
  skirt.extraHi = {0.34f, 1.33f, 0.34f};
  layers.push_back(skirt);

  Layer hair;
  hair.rigidBone = P::Head;
  hair.cell = 0.012f;
  hair.triangles = 1600;
  hair.blend = 0.04f;
  hair.shapes = {Blob(P::Head, kRHair, kCapCenter, kCapRadii)};
  hair.reshape = [](const Vec3& p, float d) {
    // The face left open (a ball cut from the front), the cap ending above the jaw and lower at the back.
    const float face = glm::length(p - Vec3(0, 2.085f, 0.235f)) - 0.275f;
    d = SmoothMax(d, -face, 0.03f);
    // From behind the hair reads as hair: locks combed up to the ponytail's tie, parted by shallow grooves
    // that fan out from it, and ending at the nape in rounded points rather than one straight cut.
    const float back = std::clamp((0.06f - p.z) / 0.16f, 0.0f, 1.0f);
    const Vec3 tie(0, 2.40f, -0.21f);
    const float fromTie = glm::length(Vec3(p.x, p.y, p.z) - tie);
    const float fan = std::atan2(p.x, std::max(1e-4f, tie.y - p.y + 0.05f));
    const float groove = std::pow(0.5f + 0.5f * std::cos(8.0f * fan), 5.0f);
    d += 0.024f * groove * back * std::clamp((fromTie - 0.05f) / 0.1f, 0.0f, 1.0f);
    const float around = std::atan2(p.x, -p.z);
    const float lock = std::pow(0.5f + 0.5f * std::cos(11.0f * around), 2.0f);
    const float nape = (2.03f - 0.07f * lock * back + 0.30f * std::max(p.z, 0.0f)) - p.y;
    d = SmoothMax(d, nape, 0.02f);
    // Bangs over the forehead and the high ponytail, blended in.
    float bangs = 1e9f;
    for (const float x : {-0.13f, -0.045f, 0.05f, 0.135f}) {
      const Vec3 c(x, 2.325f - 0.12f * x * x * 10.0f, 0.195f - 0.25f * x * x * 4.0f);
      bangs = std::min(bangs, Ellipsoid(p, c, {0.075f, 0.05f, 0.055f}, engine::math::AngleAxis(x * 90.0f, {0, 0, 1})));
    }
    return SmoothMin(d, bangs, 0.03f);
  };
  hair.onHead = true;
  hair.extraLo = {-0.3f, 1.85f, -0.32f};
  hair.extraHi = {0.3f, 2.5f, 0.3f};
  layers.push_back(hair);

  // The high ponytail, a layer of its own on its two bones: back from under the bow, then hanging down to
  // a point; the upper half swings on the first bone, the lower half on the second.
  Layer tail;
  tail.onHead = true;
  tail.cell = 0.016f;
  tail.triangles = 600;
  tail.blend = 0.04f;
  tail.shapes = {
      Cone(kTail, kRHair, {0, 2.40f, -0.21f}, {0, 2.33f, -0.37f}, 0.055f, 0.085f),
      Cone(kTail, kRHair, {0, 2.33f, -0.37f}, {0, 2.21f, -0.395f}, 0.085f, 0.077f),
      Cone(kTailTip, kRHair, {0, 2.21f, -0.395f}, {0, 2.10f, -0.40f}, 0.077f, 0.07f),
      Cone(kTailTip, kRHair, {0, 2.10f, -0.40f}, {0, 1.95f, -0.33f}, 0.07f, 0.022f),
  };
  // Strands down the hanging part: shallow grooves round its length, fading out at the tie.
  tail.reshape = [](const Vec3& p, float d) {
    const float hanging = std::clamp((2.33f - p.y) / 0.08f, 0.0f, 1.0f);
    const float around = std::atan2(p.x, p.z + 0.39f);
    return d + 0.009f * std::pow(0.5f + 0.5f * std::cos(7.0f * around), 6.0f) * hanging;
  };
  layers.push_back(tail);

  Layer bow;
  bow.rigidBone = P::Head;
  bow.cell = 0.01f;
  bow.triangles = 160;
  bow.blend = 0.02f;
  bow.onHead = true;
  bow.shapes = {
      Blob(P::Head, kRBow, {-0.055f, 2.425f, -0.215f}, {0.055f, 0.034f, 0.026f},
           engine::math::AngleAxis(-20, {0, 0, 1})),
      Blob(P::Head, kRBow, {0.055f, 2.425f, -0.215f}, {0.055f, 0.034f, 0.026f}, engine::math::AngleAxis(20, {0, 0, 1})),
      Blob(P::Head, kRBow, {0, 2.42f, -0.22f}, {0.026f, 0.028f, 0.03f}),
  };
  layers.push_back(bow);

  for (const P hand : {P::LeftHand, P::RightHand}) {
    Layer pom;
    pom.rigidBone = hand;
    pom.cell = 0.014f;
    pom.triangles = 450;
    const float x = hand == P::LeftHand ? -0.20f : 0.20f;
    pom.extra = [x](const Vec3& p) {
      const Vec3 c(x, 1.22f, 0);
      const Vec3 q = (p - c) * 48.0f;
      const float fluff = 0.5f * (std::sin(q.x) * std::sin(q.y) * std::sin(q.z)) +
                          0.5f * std::sin(q.x * 1.7f + q.z) * std::sin(q.y * 1.7f - q.x);
      return glm::length(p - c) - 0.115f + 0.013f * fluff;
    };
    pom.extraRegion = kRPomPoms;
    pom.extraLo = {x - 0.14f, 1.08f, -0.14f};
    pom.extraHi = {x + 0.14f, 1.36f, 0.14f};
    layers.push_back(pom);
  }

  // The face: each feature a layer of its own, finely meshed, riding on the head.
  auto face = [&](float cell, size_t triangles, std::vector<Shape> shapes,
                  std::function<float(const Vec3&, float)> reshape = nullptr) {
    Layer l;
    l.rigidBone = P::Head;
    l.cell = cell;
    l.triangles = triangles;
    l.blend = 0.006f;
    l.onHead = true;
    l.shapes = std::move(shapes);
    l.reshape = std::move(reshape);
    layers.push_back(l);
  };
  // Big dark eyes set a little low, two highlights each towards the upper left.
  const float eyeX = 0.09f, eyeY = 2.152f;
  face(0.0055f, 260,
       {Feature(kREyes, -eyeX, eyeY, -0.011f, {0.035f, 0.05f, 0.02f}),
        Feature(kREyes, eyeX, eyeY, -0.011f, {0.035f, 0.05f, 0.02f})});
  face(0.0035f, 100,
       {Feature(kREyeShine, -eyeX - 0.012f, eyeY + 0.019f, 0.003f, {0.0115f, 0.0115f, 0.009f}),
        Feature(kREyeShine, eyeX - 0.012f, eyeY + 0.019f, 0.003f, {0.0115f, 0.0115f, 0.009f}),
        Feature(kREyeShine, -eyeX + 0.011f, eyeY - 0.017f, 0.002f, {0.0055f, 0.0055f, 0.007f}),
        Feature(kREyeShine, eyeX + 0.011f, eyeY - 0.017f, 0.002f, {0.0055f, 0.0055f, 0.007f})});
  // Brows: gently arched, or drawn down at the middle in focus.
  face(0.004f, 100,
       {FeatureStroke(kRBrows, -0.05f, 2.238f, -0.122f, 2.248f, 0.003f, 0.01f, 0.008f),
        FeatureStroke(kRBrows, 0.05f, 2.238f, 0.122f, 2.248f, 0.003f, 0.01f, 0.008f)});
  face(0.004f, 100,
       {FeatureStroke(kRBrowsFocused, -0.045f, 2.214f, -0.124f, 2.246f, 0.003f, 0.0125f, 0.009f),
        FeatureStroke(kRBrowsFocused, 0.045f, 2.214f, 0.124f, 2.246f, 0.003f, 0.0125f, 0.009f)});
  face(0.006f, 100,
       {Feature(kRBlush, -0.155f, 2.1f, -0.005f, {0.038f, 0.021f, 0.01f}),
        Feature(kRBlush, 0.155f, 2.1f, -0.005f, {0.038f, 0.021f, 0.01f})});
  std::vector<Shape> smile;
  for (int i = 0; i < 4; ++i) {
    const float x0 = -0.042f + 0.021f * static_cast<float>(i), x1 = x0 + 0.021f;
    smile.push_back(FeatureStroke(kRMouthSmile, x0, 2.072f + 7.0f * x0 * x0, x1, 2.072f + 7.0f * x1 * x1, 0.001f,
                                  0.0075f, 0.0075f));
  }
  face(0.0035f, 120, smile);
  face(0.004f, 100, {Feature(kRMouthGrin, 0, 2.075f, -0.006f, {0.046f, 0.032f, 0.014f})},
       [](const Vec3& p, float d) { return SmoothMax(d, p.y - 2.08f - 3.0f * p.x * p.x, 0.004f); });
  face(0.004f, 80, {Feature(kRMouthOpen, 0, 2.066f, -0.005f, {0.02f, 0.026f, 0.012f})});
  // Set: a short firm line, its corners a touch down.
  face(0.0035f, 100,
       {FeatureStroke(kRMouthSet, -0.03f, 2.071f, 0, 2.075f, 0.001f, 0.0085f, 0.0085f),
        FeatureStroke(kRMouthSet, 0, 2.075f, 0.03f, 2.071f, 0.001f, 0.0085f, 0.0085f)});
  return layers;
}

// How much nearer the shapes of region `a` lie than those of `b` at p (negative: a's side).
float RegionGap(const Layer& layer, const Bones& bones, const Vec3& p, Region a, Region b) {
  float da = 1e9f, db = 1e9f;
  for (const Shape& s : layer.shapes) {
    if (s.region != a && s.region != b) continue;
    const float d = Distance(s, LayerPoint(layer, bones, s.bone, p));
    if (s.region == a) da = std::min(da, d);
    if (s.region == b) db = std::min(db, d);
  }
  return da - db;
}

Region RegionOf(const Layer& layer, int nearest) {
  if (nearest < 0 || layer.shapes.empty()) return layer.extraRegion;
  return layer.shapes[static_cast<size_t>(nearest)].region;
}

// Up to four bones near the dominant one (itself, its parent, its children), by how close their shapes lie.
void Weigh(const Layer& layer, const Bones& bones, const Vec3& p, engine::SkinVertex& v) {
  const size_t count = bones.part.size();
  std::vector<float> nearest(count, 1e9f);
  for (const Shape& s : layer.shapes) {
    const size_t b = static_cast<size_t>(bones.Index(s.bone));
    nearest[b] = std::min(nearest[b], Distance(s, LayerPoint(layer, bones, s.bone, p)));
  }
  const size_t dominant = static_cast<size_t>(std::min_element(nearest.begin(), nearest.end()) - nearest.begin());
  struct Pick {
    float w;
    size_t bone;
  };
  std::vector<Pick> picks;
  constexpr float kFalloff = 0.022f;
  for (size_t b = 0; b < count; ++b) {
    const bool near =
        b == dominant || bones.parent[dominant] == static_cast<int>(b) || bones.parent[b] == static_cast<int>(dominant);
    if (!near || nearest[b] > 1e8f) continue;
    const float w = std::exp(-(nearest[b] - nearest[dominant]) / kFalloff);
    if (w > 0.03f) picks.push_back({w, b});
  }
  std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.w > b.w; });
  if (picks.size() > 4) picks.resize(4);
  float sum = 0;
  for (const Pick& k : picks) sum += k.w;
  int given = 0;
  for (size_t k = 0; k < 4; ++k) {
    v.bones[k] = 0;
    v.weights[k] = 0;
    if (k >= picks.size()) continue;
    v.bones[k] = static_cast<uint8_t>(picks[k].bone);
    const int w = k + 1 == picks.size() ? 255 - given : static_cast<int>(std::lround(255.0f * picks[k].w / sum));
    v.weights[k] = static_cast<uint8_t>(std::clamp(w, 0, 255 - given));
    given += v.weights[k];
  }
}

}  // namespace

std::span<const SkinLook> CheerleaderSkin::Looks() { return kLooks; }

engine::Vec3 CheerleaderSkin::HeadTop() {
  const LimbLayout* head = CheerleaderLayout::Find(P::Head);
  return Grown(kCapCenter + Vec3(0, kCapRadii.y, 0)) - (head ? head->restPosition : Vec3(0));
}

std::span<const TailBone> CheerleaderSkin::TailBones() { return TailTable(); }

std::vector<std::string> CheerleaderSkin::BonePaths() {
  std::vector<std::string> paths;
  for (const LimbLayout& l : CheerleaderLayout::Limbs()) paths.push_back(CheerleaderLayout::PathOf(l.part));
  std::string tail = CheerleaderLayout::PathOf(P::Head);
  for (const TailBone& t : TailTable()) paths.push_back(tail += std::string("/") + t.name);
  return paths;
}

std::shared_ptr<engine::SkinnedMesh> CheerleaderSkin::Build() {
  const Bones bones = MakeBones();
  auto mesh = std::make_shared<engine::SkinnedMesh>();
  mesh->name = "Cheerleader";
  mesh->boneNames = BonePaths();
  for (size_t i = 0; i < bones.part.size(); ++i) mesh->inverseBind.push_back(glm::inverse(bones.bind[i]));
  std::array<std::vector<uint32_t>, kRRegionCount> byRegion;
  for (const Layer& layer : Layers()) {
    Vec3 lo, hi;
    LayerBox(layer, bones, lo, hi);
    int scratch = 0;
    const SurfaceMesh surface =
        MeshSurface([&](const Vec3& p) { return Field(layer, bones, p, &scratch); }, lo, hi, layer.cell);
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    std::vector<Region> regions;
    for (size_t i = 0; i < surface.positions.size(); ++i) {
      engine::SkinVertex v;
      v.position = surface.positions[i];
      v.normal = surface.normals[i];
      int nearest = -1;
      Field(layer, bones, v.position, &nearest);
      regions.push_back(RegionOf(layer, nearest));
      if (layer.rigidBone != P::None) {
        v.bones[0] = static_cast<uint8_t>(bones.Index(layer.rigidBone));
        v.weights[0] = 255;
      } else {
        Weigh(layer, bones, v.position, v);
      }
      mesh->vertices.push_back(v);
    }
    // Where two colours meet inside a triangle it is cut along the line where their shapes lie equally
    // near, with new vertices on its edges (shared by the neighbour), so colour borders are smooth curves.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> cuts;
    auto cut = [&](uint32_t i, uint32_t j, Region ri, Region rj) {
      const auto key = std::make_pair(std::min(i, j), std::max(i, j));
      if (auto it = cuts.find(key); it != cuts.end()) return it->second;
      const float gi = RegionGap(layer, bones, mesh->vertices[base + i].position, ri, rj);
      const float gj = RegionGap(layer, bones, mesh->vertices[base + j].position, ri, rj);
      const float t = std::abs(gi - gj) > 1e-9f ? std::clamp(gi / (gi - gj), 0.0f, 1.0f) : 0.5f;
      engine::SkinVertex v = mesh->vertices[base + i];
      const engine::SkinVertex& w = mesh->vertices[base + j];
      v.position += (w.position - v.position) * t;
      v.normal = glm::normalize(v.normal + (w.normal - v.normal) * t);
      if (layer.rigidBone == P::None) Weigh(layer, bones, v.position, v);
      const uint32_t made = static_cast<uint32_t>(mesh->vertices.size()) - base;
      mesh->vertices.push_back(v);
      cuts.emplace(key, made);
      return made;
    };
    std::vector<uint32_t> triangles;
    std::vector<int> groups;
    for (size_t t = 0; t + 2 < surface.indices.size(); t += 3) {
      uint32_t i[3] = {surface.indices[t], surface.indices[t + 1], surface.indices[t + 2]};
      Region r[3] = {regions[i[0]], regions[i[1]], regions[i[2]]};
      auto emit = [&](Region region, uint32_t a, uint32_t b, uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
        groups.push_back(region);
      };
      if (r[0] == r[1] && r[1] == r[2]) {
        emit(r[0], i[0], i[1], i[2]);
        continue;
      }
      if (r[0] != r[1] && r[1] != r[2] && r[0] != r[2]) {
        emit(r[0], i[0], i[1], i[2]);
        continue;
      }
      // Turn the triangle (keeping its winding) so the odd vertex comes first.
      int lone = r[0] == r[1] ? 2 : r[0] == r[2] ? 1 : 0;
      const uint32_t L = i[lone], M = i[(lone + 1) % 3], N = i[(lone + 2) % 3];
      const Region rl = r[lone], rm = r[(lone + 1) % 3];
      const uint32_t lm = cut(L, M, rl, rm), ln = cut(L, N, rl, rm);
      emit(rl, L, lm, ln);
      emit(rm, lm, M, N);
      emit(rm, lm, N, ln);
    }
    std::vector<Vec3> positions;
    for (size_t v = base; v < mesh->vertices.size(); ++v) positions.push_back(mesh->vertices[v].position);
    std::vector<int> keptGroups;
    const std::vector<uint32_t> kept = Decimate(positions, triangles, groups, layer.triangles, keptGroups);
    for (size_t t = 0; t < keptGroups.size(); ++t) {
      for (size_t k = 0; k < 3; ++k) byRegion[static_cast<size_t>(keptGroups[t])].push_back(base + kept[3 * t + k]);
    }
  }
  // Drop the vertices no triangle uses any more.
  std::vector<int64_t> remap(mesh->vertices.size(), -1);
  std::vector<engine::SkinVertex> used;
  for (auto& list : byRegion) {
    for (uint32_t& i : list) {
      if (remap[i] < 0) {
        remap[i] = static_cast<int64_t>(used.size());
        used.push_back(mesh->vertices[i]);
      }
      i = static_cast<uint32_t>(remap[i]);
    }
  }
  mesh->vertices = std::move(used);
  for (int r = 0; r < kRRegionCount; ++r) {
    engine::SkinSubmesh sub;
    sub.name = kLooks[static_cast<size_t>(r)].submesh;
    sub.outline = kLooks[static_cast<size_t>(r)].outline;
    sub.firstIndex = static_cast<uint32_t>(mesh->indices.size());
    sub.indexCount = static_cast<uint32_t>(byRegion[static_cast<size_t>(r)].size());
    mesh->indices.insert(mesh->indices.end(), byRegion[static_cast<size_t>(r)].begin(),
                         byRegion[static_cast<size_t>(r)].end());
    mesh->submeshes.push_back(sub);
  }
  mesh->MarkChanged();
  return mesh;
}

}  // namespace chargen
