/*
 * Turns an image's settings into triangles for the UI mesh. Populate builds a rounded contour in
 * local space, maps it to screen points and UVs, then fills two geometries: a ring for the outline
 * and a body for the picture or plain colour. The ring is emitted whole, while the body is cut by
 * half-planes according to the fill method and amount. Working buffers are static and shared by
 * all images, so each call refills them and nothing may keep references to them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void Image::Describe(FieldList<Image>& f) {
  f.Inherit<Graphic>()
      .AddCustom(
          "sprite",
          [](Image& img, const nlohmann::json& j, const LoadContext& ctx) {
            return UiAssets::ReadSprite(img.sprite, j, ctx);
          },
          [](const Image& img, const WriteContext&) { return UiAssets::WriteSprite(img.sprite); })
      // Keys load in sorted order, so the sprite is in place when its region is cut from it.
      .AddCustom(
          "spriteRect",
          [](Image& img, const nlohmann::json& j, const LoadContext& ctx) {
            if (!j.is_array() || j.size() != 4 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number() ||
                !j[3].is_number()) {
              ctx.Expected("[x, y, width, height] in pixels (the whole image is used)", j);
              return false;
            }
            // Without a sprite, a well-formed region is accepted but has no effect. Otherwise only
            // this image's pointer changes; other holders of the old sprite keep it.
            if (img.sprite) {
              img.sprite = Sprite::FromTexture(
                  img.sprite->texture(), {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()});
            }
            return true;
          },
          [](const Image& img, const WriteContext&) -> nlohmann::json {
            if (!img.sprite || !img.sprite->texture()) return nullptr;
            const Vec2 size(static_cast<float>(img.sprite->texture()->width()),
                            static_cast<float>(img.sprite->texture()->height()));
            // Scales the UV corner by the texture size to get back to the pixel units that the
            // reader takes.
            const Vec2 lo = img.sprite->uvMin() * size;
            return nlohmann::json::array({lo.x, lo.y, img.sprite->pixelSize().x, img.sprite->pixelSize().y});
          })
      .Add("cornerRadius", &Image::cornerRadius)
      .Add("outlineWidth", &Image::outlineWidth)
      .Add("outlineColor", &Image::outlineColor)
      .Add("fillMethod", &Image::fillMethod)
      .Add("fillAmount", &Image::fillAmount)
      .Add("fillOrigin", &Image::fillOrigin)
      .Add("fillClockwise", &Image::fillClockwise)
      .Add("preserveAspect", &Image::preserveAspect);
}
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Enough segments that a quarter arc strays less than a quarter pixel from the true circle.
int SegmentsFor(float radiusPixels) {
  if (radiusPixels <= 0.5f) return 1;
  // The step is the angle whose cosine falls a quarter pixel short of the radius. A radius of 8
  // pixels gives about 0.25 radians, so 1.57 / 0.25 rounds up to 7 segments; at 100 pixels the cap
  // of 16 decides instead.
  float step = std::acos(std::max(-1.0f, 1.0f - 0.25f / radiusPixels));
  return std::clamp(static_cast<int>(std::ceil(1.5707963f / step)), 2, 16);
}

// Positive angles turn counter-clockwise in local space, where y points up.
Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Returns the largest centred rect with the sprite's proportions. A 200 x 100 rect with a square
// sprite becomes 100 x 100, moved right by 50. Empty sizes return the rect unchanged, which also
// avoids dividing by zero.
UiRect FitAspect(const UiRect& r, Vec2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = spriteSize.x / spriteSize.y;
  float w = r.width, h = r.height;
  if (w / h > aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// Reused from image to image and frame to frame: the UI is drawn on the main thread only, and keeping the
// buffers spares a dozen allocations per image per frame.
struct Scratch {
  std::vector<Vec2> outerLocal, outerScreen, outerUv, innerLocal, innerScreen, innerUv;
  UiGeometry body, ring;
};

}  // namespace

void Image::Populate(UiMesh& mesh, const RectTransform& rt, float alpha) {
  UiRect r = rt.rect();
  // Everything below uses the shrunken rect, so corners, outline and fill amount are measured on
  // the visible picture, not on the full element.
  if (preserveAspect && sprite) r = FitAspect(r, sprite->pixelSize());
  if (r.width <= 0 || r.height <= 0) return;
  const float amount = glm::clamp(fillAmount, 0.0f, 1.0f);

  const Mat3& m = rt.localToScreen();
  // The length of the transformed x axis is the number of pixels per canvas unit. Only x is
  // measured, so under uneven scaling the segment count follows the horizontal scale.
  const float pixelsPerUnit = glm::length(Vec2(m[0][0], m[0][1]));
  const bool rotated = std::abs(m[0][1]) > 1e-4f || std::abs(m[1][0]) > 1e-4f;
  const float radius = glm::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // The outer and inner contours share this count, so their points pair up one to one when the
  // ring is built.
  const int segments = SegmentsFor(radius * pixelsPerUnit);
  // Straight edges on the pixel grid stay crisp; curves and turned edges get a one-pixel soft edge.
  const float aa = (radius > 0 || rotated) ? 1.0f : 0.0f;

  Vec2 uvMin = sprite ? sprite->uvMin() : Vec2(0), uvMax = sprite ? sprite->uvMax() : Vec2(1);
  auto uvOf = [&](Vec2 local) {
    Vec2 f = (local - r.min()) / r.size();
    // Local y points up but v grows downwards in the image, so the bottom edge (f.y = 0) takes
    // uvMax.y.
    return Vec2(uvMin.x + (uvMax.x - uvMin.x) * f.x, uvMax.y - (uvMax.y - uvMin.y) * f.y);
  };
  auto toScreen = [&](const std::vector<Vec2>& local, std::vector<Vec2>& screen, std::vector<Vec2>& uvs) {
    screen.resize(local.size());
    uvs.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
      screen[i] = rt.LocalToScreen(local[i]);
      uvs[i] = uvOf(local[i]);
    }
  };

  static Scratch scratch;
  std::vector<Vec2>& outerLocal = scratch.outerLocal;
  std::vector<Vec2>& outerScreen = scratch.outerScreen;
  std::vector<Vec2>& outerUv = scratch.outerUv;
  UiGeometry& body = scratch.body;
  UiGeometry& ring = scratch.ring;
  body.Clear();
  ring.Clear();
  Color fill = tintedColor();
  fill.a *= alpha;
  UiGeometry::RoundedRectContour(r, radius, segments, outerLocal);
  toScreen(outerLocal, outerScreen, outerUv);

  // Limited to half the shorter side so the inner rect never gets a negative size. Zero or
  // negative widths take the branch without an outline.
  const float line = std::min(outlineWidth, std::min(r.width, r.height) * 0.5f);
  if (line > 0) {
    UiRect inner{r.x + line, r.y + line, r.width - 2 * line, r.height - 2 * line};
    std::vector<Vec2>& innerScreen = scratch.innerScreen;
    std::vector<Vec2>& innerUv = scratch.innerUv;
    // Reducing the radius by the line width keeps the corner arcs concentric and the outline
    // evenly thick; a line thicker than the radius gives square inner corners.
    UiGeometry::RoundedRectContour(inner, std::max(radius - line, 0.0f), segments, scratch.innerLocal);
    toScreen(scratch.innerLocal, innerScreen, innerUv);
    Color lineColor = Multiply(outlineColor, tint);
    lineColor.a *= alpha;
    ring.AddRing(outerScreen, innerScreen, outerUv, innerUv, lineColor, aa);
    // Emitted before any fill test, so a partly filled or empty image still shows its full
    // outline.
    ring.Emit(mesh, nullptr);
    // The body meets the outline exactly, so its edge stays hard: a soft edge would show a seam.
    if (inner.width > 0 && inner.height > 0) body.AddConvexFill(innerScreen, innerUv, fill, 0);
  } else {
    body.AddConvexFill(outerScreen, outerUv, fill, aa);
  }

  if (fillMethod != ImageFillMethod::None && amount <= 0) return;  // the outline stays, the body is gone
  const Texture* texture = sprite ? sprite->texture().get() : nullptr;
  // Takes two points on the cut line and a third on the side to keep. All three are mapped to
  // screen space because the body's points are already there.
  auto plane = [&](Vec2 a, Vec2 b, Vec2 inside) {
    return HalfPlane::Through(rt.LocalToScreen(a), rt.LocalToScreen(b), rt.LocalToScreen(inside));
  };
  if (fillMethod == ImageFillMethod::None || amount >= 1) {
    body.Emit(mesh, texture);
  } else if (fillMethod == ImageFillMethod::Horizontal) {
    // For a rect from x = -50 to 50 and amount 0.25, origin 0 cuts at -25 and keeps the left,
    // while origin 1 cuts at 25 and keeps the right. Values other than 1 act as 0.
    float cut = fillOrigin == 1 ? r.max().x - amount * r.width : r.x + amount * r.width;
    float inside = fillOrigin == 1 ? cut + 1 : cut - 1;
    body.Emit(mesh, texture, {plane({cut, 0}, {cut, 1}, {inside, 0})});
  } else if (fillMethod == ImageFillMethod::Vertical) {
    float cut = fillOrigin == 1 ? r.max().y - amount * r.height : r.y + amount * r.height;
    float inside = fillOrigin == 1 ? cut + 1 : cut - 1;
    body.Emit(mesh, texture, {plane({0, cut}, {1, cut}, {0, inside})});
  } else {
    // Directions from the centre with y up: bottom, right, top, left. The index is clamped, so
    // out-of-range origins use the nearest entry.
    static const Vec2 kOrigins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const Vec2 c = r.center();
    const Vec2 origin = kOrigins[std::clamp(fillOrigin, 0, 3)];
    const float turn = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTwoPi;
    // A wedge wider than half a turn is not convex: cut it into at most two halves that are.
    for (float start = 0; start < sweep; start += kTwoPi * 0.5f) {
      float end = std::min(sweep, start + kTwoPi * 0.5f);
      Vec2 from = Rotate(origin, turn * start), to = Rotate(origin, turn * end);
      // The middle direction is at most a quarter turn from either edge, so it lies inside the
      // wedge. It is what picks the side for an exact half turn, where both edges fall on the same
      // line.
      Vec2 mid = Rotate(origin, turn * (start + end) * 0.5f);
      body.Emit(mesh, texture, {plane(c, c + from, c + mid), plane(c, c + to, c + mid)});
    }
  }
}

}  // namespace engine
