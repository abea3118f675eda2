#include "cheer/CheerLook.h"

#include <array>

#include "cheer/Cheerleader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

constexpr std::array<const char*, 1> kSkinParts = {"Skin"};
constexpr std::array<const char*, 2> kOutfitParts = {"Top", "Skirt"};
// The mouth each expression shows, in the order of CheerLook::Expression.
constexpr std::array<const char*, 3> kMouths = {"Mouth.Smile", "Mouth.Grin", "Mouth.Open"};

}  // namespace

std::span<const char* const> CheerLook::SkinParts() { return kSkinParts; }

std::span<const char* const> CheerLook::OutfitParts() { return kOutfitParts; }

CheerLook::CheerLook(Cheerleader& cheer) : cheer_(cheer) {}

engine::SkinnedMeshRenderer* CheerLook::renderer() const { return cheer_.skinMR.Get(); }

bool CheerLook::SetPartMaterial(const std::string& submesh, std::shared_ptr<engine::Material> material) {
  engine::SkinnedMeshRenderer* r = renderer();
  return r && r->SetSubmeshMaterial(submesh, std::move(material));
}

std::shared_ptr<engine::Material> CheerLook::PartMaterial(const std::string& submesh) const {
  const engine::SkinnedMeshRenderer* r = renderer();
  return r ? r->SubmeshMaterial(submesh) : nullptr;
}

bool CheerLook::SetSkinMaterial(std::shared_ptr<engine::Material> material) {
  bool any = false;
  for (const char* part : kSkinParts) any = SetPartMaterial(part, material) || any;
  return any;
}

bool CheerLook::SetOutfitMaterial(std::shared_ptr<engine::Material> material) {
  bool any = false;
  for (const char* part : kOutfitParts) any = SetPartMaterial(part, material) || any;
  return any;
}

CheerLook::Attachment CheerLook::HeadAttachment() const {
  engine::Transform* hat = cheer_.hatLocator.Get();
  engine::Transform* head = hat ? hat->parent() : nullptr;
  if (!head) return {};
  return {engine::Ref<engine::Transform>(head), hat->localPosition()};
}

bool CheerLook::SetExpression(Expression e) {
  engine::SkinnedMeshRenderer* r = renderer();
  if (!r) return false;
  bool any = false;
  for (size_t i = 0; i < kMouths.size(); ++i)
    any = r->SetSubmeshVisible(kMouths[i], i == static_cast<size_t>(e)) || any;
  return any;
}

CheerLook::Expression CheerLook::expression() const {
  const engine::SkinnedMeshRenderer* r = renderer();
  if (!r) return Expression::Smile;
  for (size_t i = 0; i < kMouths.size(); ++i) {
    if (r->skin() && r->skin()->FindSubmesh(kMouths[i]) >= 0 && r->SubmeshVisible(kMouths[i]))
      return static_cast<Expression>(i);
  }
  return Expression::Smile;
}
