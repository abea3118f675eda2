/*
 * Derives the disc's placement, size and darkness from the object's current height on every call,
 * and keeps the component in the render system's list while it is enabled.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/assets/FieldList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vec3 BlobShadow::center() const {
  Vec3 p = transform().position();
  return {p.x + offset.x, groundHeight, p.z + offset.z};
}

// Gives 0 on or below groundHeight and 1 from fadeHeight upwards; the 1e-3 floor avoids dividing
// by zero. With fadeHeight 4, an object 2 m up gives 0.5, so radius 0.5 becomes 0.375 and opacity
// 0.45 becomes 0.225.
float BlobShadow::HeightFraction() const {
  float height = transform().position().y - groundHeight;
  return std::clamp(height / std::max(fadeHeight, 1e-3f), 0.0f, 1.0f);
}

float BlobShadow::currentRadius() const { return std::max(0.0f, radius) * (1.0f - 0.5f * HeightFraction()); }

float BlobShadow::currentOpacity() const { return std::clamp(opacity, 0.0f, 1.0f) * (1.0f - HeightFraction()); }

void BlobShadow::OnEnable() { RenderSystem::Current().blobShadows().Add(this); }

void BlobShadow::OnDisable() { RenderSystem::Current().blobShadows().Remove(this); }

void BlobShadow::Describe(FieldList<BlobShadow>& f) {
  f.Add("radius", &BlobShadow::radius)
      .Add("opacity", &BlobShadow::opacity)
      .Add("softness", &BlobShadow::softness)
      .Add("groundHeight", &BlobShadow::groundHeight)
      .Add("fadeHeight", &BlobShadow::fadeHeight)
      .Add("color", &BlobShadow::color)
      .Add("offset", &BlobShadow::offset);
}

}  // namespace engine
