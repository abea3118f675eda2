/*
 * Resolves anchors, pivot and offsets into a local rect and a local-to-screen matrix.
 * ComputeLayout does this for ordinary elements and ComputeAsCanvasRoot for the canvas itself;
 * both end in SetMatrix, which caches the matrix and its inverse. The mapping and hit-test methods
 * read only these cached results, so field changes show after the next layout. Parents must be
 * computed first, since a child multiplies its matrix onto its parent's.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/UiAssets.h"

namespace engine {
namespace {

// Matrices are indexed by column first, so the offset sits in column 2.
Mat3 Translation(Vec2 t) {
  Mat3 m(1.0f);
  m[2][0] = t.x;
  m[2][1] = t.y;
  return m;
}

// Scales along the element's own axes first, then rotates, so uneven scale does not skew a turned
// element.
Mat3 RotationScale(float radians, Vec2 s) {
  float c = std::cos(radians), si = std::sin(radians);
  Mat3 m(1.0f);
  m[0][0] = c * s.x;
  m[0][1] = si * s.x;
  m[1][0] = -si * s.y;
  m[1][1] = c * s.y;
  return m;
}

}  // namespace

void RectTransform::Describe(FieldList<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin)
      .Add("anchorMax", &RectTransform::anchorMax)
      .Add("pivot", &RectTransform::pivot)
      .Add("size", &RectTransform::sizeDelta)
      .Add("pos", &RectTransform::anchoredPosition)
      .AddCustom(
          "scale",
          [](RectTransform& rt, const nlohmann::json& j, const LoadContext& ctx) {
            Vec2 scale(1);
            if (!UiAssets::ReadUniformPair(scale, j, ctx)) return false;
            // Replaces the whole scale, setting z to 1. A failed read returns earlier and leaves
            // the Transform alone.
            rt.transform().SetLocalScale(Vec3(scale, 1));
            return true;
          },
          [](const RectTransform& rt, const WriteContext&) {
            const Vec3 s = rt.transform().localScale();
            return ValueCodec::Write(Vec2(s.x, s.y));
          })
      .AddCustom(
          "rotation",
          [](RectTransform& rt, const nlohmann::json& j, const LoadContext& ctx) {
            float degrees = 0;
            if (!ValueCodec::Read(degrees, j, ctx)) return false;
            rt.transform().SetLocalRotation(math::AngleAxis(degrees, Vec3(0, 0, 1)));
            return true;
          },
          [](const RectTransform& rt, const WriteContext&) {
            return ValueCodec::Write(math::Euler(rt.transform().localRotation()).z);
          });
}

RectTransform& RectTransform::Ensure(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

void RectTransform::SetStretch() {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  sizeDelta = Vec2(0);
  anchoredPosition = Vec2(0);
}

Vec2 RectTransform::SizeIn(const UiRect& parentRect) const {
  // In a parent 400 wide, anchors at 0.25 and 0.75 span 200; a sizeDelta of -20 makes the element
  // 180 wide.
  return parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::ComputeLayout(const UiRect& parentRect, const Mat3& parentLocalToScreen, float canvasScale) {
  Vec2 refMin = parentRect.min() + parentRect.size() * anchorMin;
  Vec2 refMax = parentRect.min() + parentRect.size() * anchorMax;
  Vec2 size = refMax - refMin + sizeDelta;
  // The pivot also picks the reference point within the anchors' span: pivot 0.5 measures from its
  // middle. When the anchors coincide, the pivot has no influence here.
  Vec2 anchorRef = refMin + (refMax - refMin) * pivot;

  Transform& t = transform();
  Vec2 local(t.localPosition());
  // Follows the Transform only if it alone changed since the last pass. On the first pass there
  // are no written values to compare with, so anchoredPosition decides. With an anchorRef of 50,
  // moving the Transform from 60 to 80 turns an anchoredPosition of 10 into 30.
  if (laidOut_ && anchoredPosition == writtenAnchored_ && local != writtenLocal_) {
    anchoredPosition = local - anchorRef;  // someone moved the Transform (a tween): follow it
  }
  Vec2 pivotPos = anchorRef + anchoredPosition;
  if (local != pivotPos) t.SetLocalPosition(Vec3(pivotPos, t.localPosition().z));
  // Both values are recorded on every pass, even when the Transform was already in place;
  // otherwise the next pass would mistake this pass's result for an outside move.
  writtenLocal_ = pivotPos;
  writtenAnchored_ = anchoredPosition;

  // The pivot is the local origin: a 100 x 50 element with pivot (0.5, 0) spans x from -50 to 50
  // and y from 0 to 50.
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

  // Only the turn about z matters on a flat canvas: read it off the rotated x axis.
  Vec3 xAxis = t.localRotation() * Vec3(1, 0, 0);
  float angle = std::atan2(xAxis.y, xAxis.x);
  Vec2 scale = Vec2(t.localScale()) * feedbackScale;
  // Applied right to left: scale and turn about the pivot, move to the pivot's place in the
  // parent, then map to the screen.
  SetMatrix(parentLocalToScreen * Translation(pivotPos) * RotationScale(angle, scale), canvasScale);
}

void RectTransform::ComputeAsCanvasRoot(Vec2 screenSize, float canvasScale) {
  // Needs a nonzero canvasScale.
  Vec2 size = screenSize / canvasScale;
  anchorMin = anchorMax = Vec2(0);
  pivot = Vec2(0.5f);
  sizeDelta = size;
  rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  Mat3 m(1.0f);
  // The origin maps to the screen centre. On a 1080 x 1920 screen at scale 2 the canvas is 540 x
  // 960, and its top edge at y = 480 lands on pixel row -960 + 960 = 0.
  m[0][0] = canvasScale;
  m[1][1] = -canvasScale;  // canvas y up, screen y down
  m[2][0] = screenSize.x * 0.5f;
  m[2][1] = screenSize.y * 0.5f;
  SetMatrix(m, canvasScale);
}

void RectTransform::SetMatrix(const Mat3& m, float canvasScale) {
  localToScreen_ = m;
  float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  // A zero scale on either axis makes the determinant zero. The old inverse then stays stored, and
  // invertible_ keeps ScreenToLocal from using it.
  invertible_ = std::abs(det) > 1e-12f;
  if (invertible_) screenToLocal_ = glm::inverse(m);
  canvasScale_ = canvasScale;
  laidOut_ = true;
}

// The third component of 1 makes the translation column count.
Vec2 RectTransform::LocalToScreen(Vec2 local) const { return Vec2(localToScreen_ * Vec3(local, 1.0f)); }

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  if (!invertible_) return false;
  local = Vec2(screenToLocal_ * Vec3(screen, 1.0f));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  // The order matters: local is set only once ScreenToLocal succeeds. Elements that are collapsed
  // or not yet laid out contain no point.
  return laidOut_ && ScreenToLocal(screen, local) && rect_.Contains(local);
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  Vec2 lo = rect_.min(), hi = rect_.max();
  // Local y points up, so hi.y belongs to the top corners.
  return {LocalToScreen({lo.x, hi.y}), LocalToScreen({hi.x, hi.y}), LocalToScreen({hi.x, lo.y}),
          LocalToScreen({lo.x, lo.y})};
}

// For a turned element this is the upright box around its four corners, larger than the element
// itself. Taking the minimum and maximum also copes with mirrored scales.
UiRect RectTransform::screenRect() const {
  auto c = screenCorners();
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
