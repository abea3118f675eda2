/*
 * Holds an image and two sprites and swaps between them on request. The sprites load and save
 * through UiAssets in custom field handlers, while the image is a plain field.
 */
#include "toolkit/ui/ToggleSprite.h"

#include "engine/ui/UiAssets.h"

namespace QuorvinExtra {

void ToggleSprite::Describe(engine::FieldList<ToggleSprite>& f) {
  f.Add("image", &ToggleSprite::image)
      .AddCustom(
          "spriteOn",
          [](ToggleSprite& t, const nlohmann::json& j, const engine::LoadContext& ctx) {
            return engine::UiAssets::ReadSprite(t.spriteOn, j, ctx);
          },
          [](const ToggleSprite& t, const engine::WriteContext&) { return engine::UiAssets::WriteSprite(t.spriteOn); })
      .AddCustom(
          "spriteOff",
          [](ToggleSprite& t, const nlohmann::json& j, const engine::LoadContext& ctx) {
            return engine::UiAssets::ReadSprite(t.spriteOff, j, ctx);
          },
          [](const ToggleSprite& t, const engine::WriteContext&) {
            return engine::UiAssets::WriteSprite(t.spriteOff);
          });
}

void ToggleSprite::OnValidate() {
  // An image named in the data is kept.
  if (!image) image = GetComponent<engine::Image>();
}

void ToggleSprite::UpdateSprite(bool on) {
  // The state is not stored: after changing a sprite field, call UpdateSprite again to show it.
  if (engine::Image* img = image.Get()) img->sprite = on ? spriteOn : spriteOff;
}

}  // namespace QuorvinExtra
