#include "game/ContentItem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/ContentManager.h"

namespace {

template <class T>
void DescribeItem(engine::FieldList<T>& f) {
  f.Add("contentID", &T::contentID)
      .Add("preUnlocked", &T::preUnlocked)
      .Add("preBought", &T::preBought)
      .Add("unlockLevel", &T::unlockLevel)
      .Add("buyCost", &T::buyCost)
      .Add("displayName", &T::displayName)
      .Add("displayIcon", &T::displayIcon)
      .Add("rarity", &T::rarity)
      .Add("adOnly", &T::adOnly);
}

// Pixels per side of a pattern texture: enough for crisp edges on a phone-sized cheerleader.
constexpr int kPatternSize = 64;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Whether the texel at (u, v) in [0, 1) shows the pattern's second colour. The texture repeats once
// around the part; `repeat` motifs fit across it.
bool Motif(SkinPattern pattern, float u, float v, int repeat) {
  const float n = static_cast<float>(repeat);
  const float fu = u * n - std::floor(u * n);
  const float fv = v * n - std::floor(v * n);
  switch (pattern) {
    case SkinPattern::Plain: return false;
    case SkinPattern::Stripes: return fu < 0.5f;
    case SkinPattern::Bands: return fv < 0.35f;
    case SkinPattern::Dots: {
      const float du = fu - 0.5f, dv = fv - 0.5f;
      return du * du + dv * dv < 0.28f * 0.28f;
    }
    case SkinPattern::Checks: return (fu < 0.5f) != (fv < 0.5f);
    case SkinPattern::Zigzag: {
      const float tri = std::abs(fu - 0.5f) * 2.0f;  // 1 at the edges, 0 in the middle
      const float line = 0.25f + 0.5f * tri;
      return std::abs(fv - line) < 0.17f;
    }
    case SkinPattern::Hearts: {
      // Two lobes over a point, in a cell of unit size.
      const float x = (fu - 0.5f) * 2.2f, y = (fv - 0.45f) * -2.2f;
      const float a = x * x + y * y - 0.5f;
      return a * a * a - x * x * y * y * y < 0;
    }
  }
  return false;
}

}  // namespace

int ContentItemBase::Index() const {
  const ContentManager* catalogue = ContentManager::Instance();
  const std::optional<ShopContentType> type = ContentType();
  const ContentGroup* group = catalogue && type ? catalogue->GetContentGroup(*type) : nullptr;
  if (!group) return -1;
  const auto it = std::find(group->items.begin(), group->items.end(), this);
  return it == group->items.end() ? -1 : static_cast<int>(it - group->items.begin());
}

std::shared_ptr<engine::Material> SkinLook::Material() const {
  if (material_) return material_;
  auto m = std::make_shared<engine::Material>(color, part);
  m->emissive = emissive;
  if (pattern != SkinPattern::Plain) {
    // The motif repeats `repeat` times around the part and along it; the texture holds one motif cell
    // tiled, so a repeat of n draws n cells: the texture is built at n cells across.
    const int n = std::clamp(repeat, 1, 32);
    const int cell = std::max(8, kPatternSize / std::max(1, n / 4 + 1));
    const int size = std::min(512, cell * n);
    auto texture = std::make_shared<engine::Texture>(size, size);
    texture->name = part + "-" + std::string(engine::EnumToName(pattern));
    std::vector<uint8_t>& px = texture->mutablePixels();
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        const engine::Color& c = Motif(pattern, u, v, n) ? patternColor : color;
        uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
        p[0] = Byte(c.r);
        p[1] = Byte(c.g);
        p[2] = Byte(c.b);
        p[3] = 255;
      }
    }
    texture->MarkChanged();
    m->texture = std::move(texture);
    m->color = engine::Color::White();
  }
  material_ = std::move(m);
  return material_;
}

void SkinLook::Describe(engine::FieldList<SkinLook>& f) {
  f.Add("part", &SkinLook::part)
      .Add("color", &SkinLook::color)
      .Add("patternColor", &SkinLook::patternColor)
      .Add("pattern", &SkinLook::pattern)
      .Add("repeat", &SkinLook::repeat)
      .Add("emissive", &SkinLook::emissive);
}

const SkinLook* SkinMaterial::LookOf(const std::string& part) const {
  for (const SkinLook& l : looks) {
    if (l.part == part) return &l;
  }
  return nullptr;
}

void SkinMaterial::Describe(engine::FieldList<SkinMaterial>& f) { f.Add("looks", &SkinMaterial::looks); }

void ContentItemSkin::Describe(engine::FieldList<ContentItemSkin>& f) {
  DescribeItem(f);
  f.Add("skinMaterial", &ContentItemSkin::skinMaterial);
}

void ContentItemHat::Describe(engine::FieldList<ContentItemHat>& f) {
  DescribeItem(f);
  f.Add("hat", &ContentItemHat::hat);
}
