#pragma once
// A fresh engine with a screen size and a canvas, plus helpers to build UI and to look at the draw list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/TouchInput.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {

class UiFixture : public CoreFixture {
 protected:
  UiFixture() { Screen::Set(540, 960); }
  ~UiFixture() override { Screen::Set(540, 960); }

  UiSystem& ui() { return engine.Service<UiSystem>(); }
  TouchInput& touch() { return engine.Service<TouchInput>(); }

  /// A canvas at the scene root with a portrait reference resolution.
  Canvas* MakeCanvas(Vec2 reference = {1080, 1920}, float match = 0, std::string name = "Canvas") {
    RectTransform* rt = RectTransform::Create(std::move(name), nullptr);
    Canvas* c = rt->gameObject().AddComponent<Canvas>();
    c->referenceResolution = reference;
    c->matchWidthOrHeight = match;
    return c;
  }
  /// A UI element with anchors at one point.
  static RectTransform* Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 size,
                                Vec2 pos = {0, 0}) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors(anchor);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
  }
  static void ExpectRect(const UiRect& got, const UiRect& want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.width, want.width, tolerance);
    EXPECT_NEAR(got.height, want.height, tolerance);
  }
};

/// Unpacks a vertex colour.
inline Color Unpack(uint32_t c) {
  return {static_cast<float>(c & 255) / 255.0f, static_cast<float>(c >> 8 & 255) / 255.0f,
          static_cast<float>(c >> 16 & 255) / 255.0f, static_cast<float>(c >> 24 & 255) / 255.0f};
}

/// What a renderer would show at a screen point: every triangle covering it blended over the last, with
/// interpolated vertex colours (textures count as white), over a clear background. Returned unpremultiplied.
inline Color ProbeColor(const UiDrawList& list, Vec2 p) {
  // A hair off the exact point, so a probe on an edge shared by two triangles is not counted twice.
  p += Vec2(0.00137f, 0.00071f);
  Color out = Color::Clear();  // premultiplied while blending
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const UiVertex& a = list.vertices[list.indices[i]];
    const UiVertex& b = list.vertices[list.indices[i + 1]];
    const UiVertex& c = list.vertices[list.indices[i + 2]];
    Vec2 v0 = b.position - a.position, v1 = c.position - a.position, v2 = p - a.position;
    float den = v0.x * v1.y - v1.x * v0.y;
    if (std::abs(den) < 1e-9f) continue;
    float v = (v2.x * v1.y - v1.x * v2.y) / den;
    float w = (v0.x * v2.y - v2.x * v0.y) / den;
    float u = 1 - v - w;
    if (u < 0 || v < 0 || w < 0) continue;
    Color ca = Unpack(a.color), cb = Unpack(b.color), cc = Unpack(c.color);
    Color src(ca.r * u + cb.r * v + cc.r * w, ca.g * u + cb.g * v + cc.g * w, ca.b * u + cb.b * v + cc.b * w,
              ca.a * u + cb.a * v + cc.a * w);
    float k = src.a;
    out = Color(src.r * k + out.r * (1 - k), src.g * k + out.g * (1 - k), src.b * k + out.b * (1 - k),
                k + out.a * (1 - k));
  }
  if (out.a > 0) out = Color(out.r / out.a, out.g / out.a, out.b / out.a, out.a);
  return out;
}

/// Screen-space bounds of every vertex in the list (x/y = top-left).
inline UiRect VertexBounds(const UiDrawList& list) {
  if (list.vertices.empty()) return {};
  Vec2 lo = list.vertices[0].position, hi = lo;
  for (const UiVertex& v : list.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline void ExpectColorNear(const Color& got, const Color& want, float tolerance = 0.02f) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

}  // namespace engine::test
