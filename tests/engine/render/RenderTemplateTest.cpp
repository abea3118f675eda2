// Meshes, materials, skinned parts and particle settings in templates: the data forms, sharing of equal
// meshes and materials, writing back for copies, and what bad data does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/Template.h"
#include "engine/core/Objects.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderData.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/assets/AssetFixture.h"

namespace engine::test {
namespace {

using nlohmann::json;

// Components are written as JSON and built through Instantiate, so each test covers the whole way
// from data to live object. A LoadReport collects the problems met on the way.
class RenderTemplateTest : public AssetFixture {
 protected:
  // Must run before a template is built, so that type names such as MeshRenderer can be resolved.
  RenderTemplateTest() { RegisterRenderComponents(); }

  // Builds a one-object template whose only component is `component`.
  GameObject* BuildOne(const json& component, LoadReport& report) {
    // The component is the first of its object, which is why the issue pointers in these tests
    // begin with /components/0.
    json node = {{"name", "Prop"}, {"components", json::array({component})}};
    return Instantiate(Template::FromJson("Prop", node, "Prop.json"), nullptr, report);
  }
  // A null JSON value for mesh or material stands for none. The result is null when no object was
  // built or it has no such component.
  MeshRenderer* Renderer(const json& mesh, const json& material, LoadReport& report) {
    GameObject* g = BuildOne({{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", material}}, report);
    return g ? g->GetComponent<MeshRenderer>() : nullptr;
  }
};

// Each recipe goes through three steps: build it from data, write it back, and read the written
// form again.
TEST_F(RenderTemplateTest, ShapeRecipesBuildTheirMeshAlongTheNamedAxis) {
  struct Case {
    const char* recipe;
    Vec3 size;  // expected bounds size
  };
  // Direction counts the axes as 0 for x, 1 for y and 2 for z, with y as the default. A capsule of
  // radius 0.1 and height 0.5 measures 0.2 by 0.5 by 0.2, and with direction 0 its length moves to
  // x, giving 0.5 by 0.2 by 0.2.
  const Case cases[] = {
      {R"({"shape": "box", "size": [1, 2, 3]})", {1, 2, 3}},
      {R"({"shape": "box", "size": [1, 2, 3], "radius": 0.2})", {1, 2, 3}},
      {R"({"shape": "capsule", "radius": 0.1, "height": 0.5})", {0.2f, 0.5f, 0.2f}},
      {R"({"shape": "capsule", "radius": 0.1, "height": 0.5, "direction": 0})", {0.5f, 0.2f, 0.2f}},
      {R"({"shape": "cylinder", "radius": 0.25, "height": 2, "direction": 2})", {0.5f, 0.5f, 2}},
      {R"({"shape": "cone", "bottomRadius": 0.5, "height": 1, "direction": 2})", {1, 1, 1}},
      {R"({"shape": "sphere", "radius": 0.3})", {0.6f, 0.6f, 0.6f}},
      {R"({"shape": "torus", "majorRadius": 1, "minorRadius": 0.25})", {2.5f, 0.5f, 2.5f}},
      {R"({"shape": "plane", "width": 4, "depth": 2})", {4, 0, 2}},
      {R"({"shape": "coin", "radius": 0.4, "height": 0.12, "direction": 2})", {0.8f, 0.8f, 0.12f}},
  };
  for (const Case& c : cases) {
    // A fresh report for each case keeps one recipe's issues from being blamed on the next.
    LoadReport report;
    MeshRenderer* r = Renderer(json::parse(c.recipe), nullptr, report);
    ASSERT_NE(r, nullptr) << c.recipe;
    ASSERT_NE(r->mesh, nullptr) << c.recipe;
    EXPECT_TRUE(report.issues().empty()) << c.recipe;
    Vec3 size = r->mesh->bounds().Size();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.size[i], 0.01f) << c.recipe << " axis " << i;
    // The recipe written back holds only what the data said (defaults are left out) and reads back to the same mesh.
    json written = RenderData::WriteMesh(r->mesh);
    json recipe = json::parse(c.recipe);
    // Indexing the recipe with a key it lacks inserts null, so a default that was written out by
    // mistake compares unequal and fails here.
    for (auto& [key, value] : written.items()) EXPECT_EQ(recipe[key], value) << c.recipe << " " << key;
    std::shared_ptr<Mesh> again;
    ASSERT_TRUE(RenderData::ReadMesh(again, written, LoadContext(report, "test")));
    // Compares pointers: an equal recipe must give back the very same mesh, not just one that
    // looks alike.
    EXPECT_EQ(again, r->mesh) << c.recipe;
  }
}

// Sharing matters because draws are batched by mesh and material pointer; fifty equal pads should
// not become fifty batches.
TEST_F(RenderTemplateTest, IdenticalPadsShareOneMeshAndOneMaterial) {
  json pad = {{"type", "MeshRenderer"},
              {"mesh", {{"shape", "cylinder"}, {"radius", 0.8}, {"height", 0.1}}},
              {"material", "#ff5a8c"}};
  json level = {{"name", "Level"}, {"children", json::array()}};
  for (int i = 0; i < 50; ++i) level["children"].push_back({{"name", "Pad"}, {"components", json::array({pad})}});
  // Differs from the pads in radius and in being unlit, though its colour is the same. It is added
  // last, so it is found at index 50.
  level["children"].push_back(
      {{"name", "Odd"},
       {"components", json::array({{{"type", "MeshRenderer"},
                                    {"mesh", {{"shape", "cylinder"}, {"radius", 0.9}, {"height", 0.1}}},
                                    {"material", {{"color", "#ff5a8c"}, {"unlit", true}}}}})}});
  GameObject* root = Instantiate(Template::FromJson("Level", level, "Level.json"));
  ASSERT_NE(root, nullptr);
  std::vector<MeshRenderer*> renderers = root->GetComponentsInChildren<MeshRenderer>();
  ASSERT_EQ(renderers.size(), 51u);
  MeshRenderer* first = renderers.front();
  ASSERT_TRUE(first->mesh && first->material);
  EXPECT_EQ(first->material->color, Color(1.0f, 0x5a / 255.0f, 0x8c / 255.0f, 1.0f));
  for (size_t i = 1; i < 50; ++i) {
    EXPECT_EQ(renderers[i]->mesh, first->mesh);
    EXPECT_EQ(renderers[i]->material, first->material);
  }
  EXPECT_NE(renderers[50]->mesh, first->mesh) << "another radius is another mesh";
  EXPECT_NE(renderers[50]->material, first->material) << "another look is another material";
  EXPECT_TRUE(renderers[50]->material->unlit);

  // Code that edits a shared material makes it differ from the recipe: later pads get a fresh one.
  first->material->color = Color::Black();
  LoadReport report;
  // The black material no longer matches "#ff5a8c", so handing it out again would give a new pad
  // the wrong colour.
  EXPECT_NE(Renderer(pad["mesh"], "#ff5a8c", report)->material, first->material);
}

// A material may be a colour string, an array of channels or an object. The first two set only the
// colour, so the rest, such as 3 ramp steps, stays at its default.
TEST_F(RenderTemplateTest, MaterialFormsAndTheirWrittenForm) {
  struct Case {
    json data;
    Color color;
    bool unlit;
    int steps;
  };
  const Case cases[] = {
      {"#00ff00", {0, 1, 0, 1}, false, 3},
      {json::array({0, 0, 1, 0.5}), {0, 0, 1, 0.5f}, false, 3},
      {json::parse(R"({"color": [1, 0, 0], "unlit": true, "ramp": {"steps": 2}})"), {1, 0, 0, 1}, true, 2},
  };
  for (const Case& c : cases) {
    LoadReport report;
    MeshRenderer* r = Renderer(nullptr, c.data, report);
    ASSERT_TRUE(r && r->material) << c.data;
    EXPECT_TRUE(report.issues().empty()) << c.data;
    EXPECT_EQ(r->material->color, c.color) << c.data;
    EXPECT_EQ(r->material->unlit, c.unlit) << c.data;
    EXPECT_EQ(r->material->ramp.steps, c.steps) << c.data;
    // The last case gives only steps for its ramp, so softness must survive from the defaults.
    EXPECT_FLOAT_EQ(r->material->ramp.softness, ToonRamp{}.softness) << "a ramp merges onto its defaults";
    json written = RenderData::WriteMaterial(r->material);
    EXPECT_FALSE(written.contains("rimPower")) << "defaults are left out: " << written;
    std::shared_ptr<Material> again;
    ASSERT_TRUE(RenderData::ReadMaterial(again, written, LoadContext(report, "test")));
    // As with meshes, the written form must lead back to the same shared object.
    EXPECT_EQ(again, r->material) << written;
  }
}

// Each row breaks one thing and names the JSON pointer where the issue must appear, plus what is
// left afterwards. Without a known shape there is no mesh, and without a readable colour form no
// material. A wrong type, a key the shape does not take or a fraction where a whole number belongs
// is reported, and the rest is still built.
TEST_F(RenderTemplateTest, BadMeshAndMaterialDataIsReportedAtItsPointer) {
  struct Case {
    json mesh;
    json material;
    const char* pointer;
    bool hasMesh;  // after the problem
    bool hasMaterial;
  };
  const Case cases[] = {
      {{{"shape", "capsul"}}, nullptr, "/components/0/mesh/shape", false, false},
      {{{"radius", 1}}, nullptr, "/components/0/mesh", false, false},
      {5, nullptr, "/components/0/mesh", false, false},
      {{{"shape", "box"}, {"size", "big"}}, nullptr, "/components/0/mesh/size", true, false},
      {{{"shape", "sphere"}, {"height", 1}}, nullptr, "/components/0/mesh/height", true, false},
      {{{"shape", "sphere"}, {"segments", 2.5}}, nullptr, "/components/0/mesh/segments", true, false},
      {nullptr, 7, "/components/0/material", false, false},
      {nullptr, "#zz0000", "/components/0/material", false, false},
      {nullptr, {{"color", "#00ff00"}, {"rimPower", "high"}}, "/components/0/material/rimPower", false, true},
  };
  for (const Case& c : cases) {
    LoadReport report;
    MeshRenderer* r = Renderer(c.mesh, c.material, report);
    // Bad mesh or material data must not cost the object its renderer.
    ASSERT_NE(r, nullptr) << c.pointer;
    EXPECT_NE(At(report, c.pointer), nullptr) << c.mesh << " " << c.material << ": expected an issue at " << c.pointer;
    EXPECT_EQ(r->mesh != nullptr, c.hasMesh) << c.mesh;
    EXPECT_EQ(r->material != nullptr, c.hasMaterial) << c.material;
  }
  LoadReport report;
  MeshRenderer* box = Renderer({{"shape", "box"}, {"size", "big"}}, nullptr, report);
  EXPECT_EQ(box->mesh->bounds().Size(), Vec3(1)) << "a bad parameter keeps its default";
  EXPECT_TRUE(report.Mentions("\"box\"") || report.Mentions("[x, y, z]"));
  LoadReport typo;
  // The loader must still name the problem helpfully when it gives up on the mesh.
  Renderer({{"shape", "capsul"}}, nullptr, typo);
  EXPECT_TRUE(typo.Mentions("capsule")) << "an unknown shape suggests the near name";
}

// Copying a live object needs its meshes in data form. A mesh made by ProceduralMeshes can be
// described by its recipe, but once its vertices are changed the recipe no longer fits it.
TEST_F(RenderTemplateTest, ACopyKeepsMeshesBuiltInCodeButNotEditedOnes) {
  GameObject* original = GameObject::Create("Prop");
  auto capsule = ProceduralMeshes::Capsule(0.2f, 1.0f);
  original->AddComponent<MeshRenderer>(capsule, std::make_shared<Material>(Color(0, 0, 1, 1)));
  GameObject* edited = GameObject::Create("Edited", &original->transform());
  auto custom = ProceduralMeshes::Box();
  custom->mutableVertices()[0].position.x += 1;
  // Tells the mesh that its vertices were written, so that it no longer passes for an untouched
  // box.
  custom->MarkChanged();
  edited->AddComponent<MeshRenderer>(custom, nullptr);

  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  MeshRenderer* r = copy->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r && r->mesh && r->material);
  // Compares content and not pointers, so the copy may share the capsule or rebuild it.
  EXPECT_EQ(r->mesh->vertices().size(), capsule->vertices().size());
  EXPECT_EQ(r->mesh->bounds().Size(), capsule->bounds().Size());
  EXPECT_EQ(r->material->color, Color(0, 0, 1, 1));
  // The renderer itself is still copied; only its mesh is left empty.
  MeshRenderer* copyEdited = copy->transform().Find("Edited")->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(copyEdited, nullptr);
  EXPECT_EQ(copyEdited->mesh, nullptr) << "an edited mesh has no recipe to copy";
}

TEST_F(RenderTemplateTest, SkinnedPartsReadTheirOffsetAndCopyItExactly) {
  // Bone paths start at the root of the doll, not at the object with the component: Hips is a
  // sibling of Body. The second part leaves out its material and offset.
  json node = json::parse(R"({"name": "Doll", "children": [{"name": "Hips", "children": [{"name": "Head"}]},
      {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "parts": [
        {"bone": "Hips/Head", "mesh": {"shape": "sphere", "radius": 0.15}, "material": "#ffcc99",
         "position": [0, 0.1, 0], "rotation": [0, 0, 90], "scale": [1, 2, 1]},
        {"bone": "Hips", "mesh": {"shape": "capsule", "radius": 0.1, "height": 0.5}}]}]}]})");
  LoadReport report;
  GameObject* doll = Instantiate(Template::FromJson("Doll", node, "Doll.json"), nullptr, report);
  ASSERT_NE(doll, nullptr);
  EXPECT_TRUE(report.issues().empty());
  auto* skin = doll->transform().Find("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(skin && skin->parts.size() == 2);
  const SkinnedPart& head = skin->parts[0];
  // The path must resolve to the actual object in this doll's own hierarchy.
  EXPECT_EQ(head.bone.Get(), &doll->transform().Find("Hips/Head")->gameObject());
  // Scale 2 along the part's y, then a quarter turn about z: the part's y ends up along -x.
  Vec3 tip = Vec3(head.offset * Vec4(0, 1, 0, 1));
  EXPECT_NEAR(tip.x, -2, 1e-4f);
  EXPECT_NEAR(tip.y, 0.1f, 1e-4f);
  EXPECT_EQ(skin->parts[1].material, nullptr);

  GameObject* copy = Instantiate(doll);
  ASSERT_NE(copy, nullptr);
  auto* copySkin = copy->transform().Find("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(copySkin && copySkin->parts.size() == 2);
  // The copy's parts must follow the copy's own bones; if they still pointed into the original,
  // moving one doll would move the other's mesh.
  EXPECT_EQ(copySkin->parts[0].bone.Get(), &copy->transform().Find("Hips/Head")->gameObject());
  EXPECT_EQ(copySkin->parts[1].bone.Get(), &copy->transform().Find("Hips")->gameObject());
  // Compared entry by entry with a small tolerance, which leaves room for rounding on the way
  // through the copy.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(copySkin->parts[0].offset[c][r], head.offset[c][r], 1e-5f);
  }
  // The recipe is unchanged, so both dolls share one mesh.
  EXPECT_EQ(copySkin->parts[0].mesh, head.mesh);
}

// The same checks run on the loaded settings and on those of a copy, so a field lost while writing
// or reading back shows up in the second round.
TEST_F(RenderTemplateTest, ParticleSettingsLoadByNameAndCopy) {
  LoadReport report;
  GameObject* g = BuildOne(json::parse(R"({"type": "ParticleSystem", "settings": {
      "duration": 1, "looping": false, "startSize": {"min": 0.1, "max": 0.3}, "shape": "Sphere",
      "simulationSpace": "World", "blend": "Additive", "startColor": {"min": "#ff0000", "max": "#ffff00"},
      "bursts": [{"time": 0.2, "minCount": 5, "maxCount": 8}],
      "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}}})"),
                           report);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(report.issues().empty());
  // The ASSERT inside leaves only this lambda when it fails, not the whole test; it keeps the
  // lines after it from reading a burst that is not there.
  auto check = [](const ParticleSystemSettings& s) {
    EXPECT_FLOAT_EQ(s.duration, 1);
    EXPECT_FALSE(s.looping);
    EXPECT_FLOAT_EQ(s.startSize.max, 0.3f);
    EXPECT_EQ(s.shape, ParticleShape::Sphere);
    EXPECT_EQ(s.simulationSpace, ParticleSpace::World);
    EXPECT_EQ(s.blend, ParticleBlend::Additive);
    // The colour string has no alpha part, and is expected to come out opaque.
    EXPECT_EQ(s.startColor.max, Color(1, 1, 0, 1));
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].maxCount, 8);
    // The data gives no cycles for the burst, so this is the default.
    EXPECT_EQ(s.bursts[0].cycles, 1);
    // Halfway between the keys 1 and 0.
    EXPECT_FLOAT_EQ(s.sizeOverLifetime.Evaluate(0.5f), 0.5f);
    // Not in the data, so it must equal the value of freshly made settings.
    EXPECT_FLOAT_EQ(s.rateOverTime, ParticleSystemSettings{}.rateOverTime);
  };
  check(g->GetComponent<ParticleSystem>()->settings);
  GameObject* copy = Instantiate(g);
  ASSERT_NE(copy, nullptr);
  check(copy->GetComponent<ParticleSystem>()->settings);

  LoadReport bad;
  GameObject* b = BuildOne(json::parse(R"({"type": "ParticleSystem", "settings": {"shape": "Donut"}})"), bad);
  ASSERT_NE(b, nullptr);
  // An unknown enum name is reported and the field stays at Cone, while the object and its
  // particle system are still built.
  EXPECT_EQ(b->GetComponent<ParticleSystem>()->settings.shape, ParticleShape::Cone);
  EXPECT_NE(At(bad, "/components/0/settings/shape"), nullptr);
}

}  // namespace
}  // namespace engine::test
