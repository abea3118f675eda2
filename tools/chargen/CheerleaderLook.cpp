/*
 * Gives the built skeleton its visible side: a jointless ponytail under the head, the face
 * component and a skinned body mesh with a material for each submesh. AddBody drives it all and
 * expects the limbs to exist already, because it finds bones by path from the root. What the mesh
 * contains comes from CheerleaderSkin, while the colours and shading are chosen here by submesh
 * name.
 */
#include "tools/chargen/CheerleaderLook.h"

#include <string>
#include <vector>

#include "cheer/CheerLook.h"

#include "engine/math/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShape.h"
#include "engine/render/RenderData.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tools/chargen/CheerleaderLayout.h"
#include "tools/chargen/CheerleaderSkin.h"

namespace chargen {
namespace {

using engine::Color;

// Squad colours: a warm skin, caramel hair, hot pink with white trim, gold pom-poms.
const Color kSkin{1.0f, 0.82f, 0.69f, 1};
const Color kHair{0.62f, 0.34f, 0.16f, 1};
const Color kSquad{1.0f, 0.26f, 0.52f, 1};
const Color kTrim{1, 1, 1, 1};
const Color kEyes{0.15f, 0.12f, 0.25f, 1};
const Color kMouth{0.86f, 0.30f, 0.36f, 1};
const Color kPomPom{1.0f, 0.82f, 0.20f, 1};
const Color kBow{0.30f, 0.65f, 1.0f, 1};
const Color kBrows{0.36f, 0.18f, 0.10f, 1};
const Color kBlush{1.0f, 0.62f, 0.64f, 1};

// The material of each submesh of the skin, by name: flat colours under the toon ramp, the face's details
// unlit so they read at any light.
engine::Material LookOf(const std::string& submesh) {
  auto plain = [](const Color& c, const char* name) {
    engine::Material m(c, name);
    m.ramp.steps = 3;
    m.ramp.softness = 0.22f;
    m.rimStrength = 0.35f;
    m.rimPower = 2.5f;
    return m;
  };
  auto flat = [](const Color& c, const char* name) {
    engine::Material m(c, name);
    m.unlit = true;
    m.rimStrength = 0;
    return m;
  };
  if (submesh == "Skin") {
    engine::Material m = plain(kSkin, "Skin");
    // Skin alone replaces the shadow tint, with a rosy one; the other shaded parts keep the
    // material's default.
    m.ramp.shadowTint = {0.92f, 0.70f, 0.72f, 1};
    return m;
  }
  if (submesh == "Top") return plain(kSquad, "Squad");
  if (submesh == "Skirt") return plain(kSquad, "Skirt");
  if (submesh == "Shoes") return plain(kTrim, "Trim");
  if (submesh == "Hair") return plain(kHair, "Hair");
  if (submesh == "Bow") return plain(kBow, "Bow");
  if (submesh == "PomPoms") return plain(kPomPom, "PomPom");
  if (submesh == "Eyes") return flat(kEyes, "Eyes");
  if (submesh == "EyeShine") return flat(kTrim, "EyeShine");
  // Both brow submeshes share one look, so swapping one for the other changes the shape but not
  // the colour.
  if (submesh == "Brows" || submesh == "Brows.Focused") return flat(kBrows, "Brows");
  if (submesh == "Blush") return flat(kBlush, "Blush");
  // Serves the mouth and also any name not listed above, so a new submesh without its own line
  // shows up in the mouth colour.
  return flat(kMouth, "Mouth");
}

}  // namespace

void CheerleaderLook::AddTail(engine::GameObject& root) {
  engine::Transform* head = root.transform().Find(CheerleaderLayout::PathOf(QuorvinExtra::PartName::Head));
  if (!head) return;
  std::vector<engine::GameObject*> made;
  for (const TailBone& t : CheerleaderSkin::TailBones()) {
    // Parent indices count within the tail, with a negative one meaning the head. As with the
    // limbs, a parent has to come before its children.
    engine::Transform* under = t.parent < 0 ? head : &made[static_cast<size_t>(t.parent)]->transform();
    engine::GameObject* bone = engine::GameObject::Create(t.name, under);
    // Upright in the body frame, like the limbs.
    bone->transform().SetPositionAndRotation(root.transform().TransformPoint(t.restPosition),
                                             root.transform().rotation());
    made.push_back(bone);
  }
  // The first bone's spring swings the tail; the bone below bends along with it.
  auto* swing = made.front()->AddComponent<CheerPonytail>();
  // Reads the first row, so the tail table must hold at least one bone; the tip is optional and
  // stays unset for a tail of one.
  swing->reach = CheerleaderSkin::TailBones().front().reach;
  if (made.size() > 1) swing->tip = &made[1]->transform();
}

void CheerleaderLook::AddBody(engine::GameObject& root) {
  // Runs before the bone paths are looked up, so that paths leading through the tail can be found.
  AddTail(root);
  root.AddComponent<CheerFace>();
  engine::GameObject* body = engine::GameObject::Create(kBodyName, &root.transform());
  auto* renderer = body->AddComponent<engine::SkinnedMeshRenderer>();
  // If the skin cannot be set, the body object and its renderer remain, but without bones or
  // materials.
  if (!renderer->SetSkinFile(CheerleaderSkin::kFile)) return;
  for (const std::string& path : CheerleaderSkin::BonePaths()) {
    engine::Transform* bone = root.transform().Find(path);
    // A bone that is not found still takes a slot, which keeps this list in step with BonePaths;
    // skipping it would shift the bones after it.
    renderer->bones.emplace_back(bone ? &bone->gameObject() : nullptr);
  }
  for (const SkinLook& look : CheerleaderSkin::Looks()) {
    // Materials are added in the order of Looks, so that order has to match the submeshes of the
    // skin.
    renderer->materials.push_back(engine::RenderData::SharedMaterial(LookOf(look.submesh)));
    if (look.hidden) renderer->hidden.emplace_back(look.submesh);
  }
}

}  // namespace chargen
