// The cheerleader's template as the game loads it from assets/characters: twenty jointed limbs named after
// their bones, a hip laid on its side so the rig's flip angle and spin motor agree, poses that curl and
// stretch her, and clips for every state the game plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cheer/CheerComponents.h"
#include "cheer/CheerLook.h"
#include "cheer/Cheerleader.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "toolkit/ragdoll/Doll.h"
#include "toolkit/ragdoll/PoseHolder.h"
#include "toolkit/ragdoll/RagdollComponents.h"
#include "tools/chargen/CharacterFiles.h"
#include "tools/chargen/CheerleaderLayout.h"
#include "tools/chargen/CheerleaderSkin.h"
#include "tools/chargen/JsonPrinter.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using QuorvinExtra::Bodypart;
using QuorvinExtra::Doll;
using QuorvinExtra::PartName;
using P = QuorvinExtra::PartName;

// Gives each test its own engine with the component kinds and the character templates registered.
// Log lines above Info level are gathered in problems, and several tests end by expecting that
// list to be empty, so a warning raised anywhere along the way fails them.
class CharacterTemplateTest : public ::testing::Test {
 protected:
  // Length of one frame in seconds, so Step(40) advances 0.8 seconds and Step(100) two seconds.
  static constexpr double kStep = 1.0 / 50.0;
  static constexpr int kCheerLayer = 8;

  CharacterTemplateTest() {
    engine::Log::SetConsoleEcho(false);
    // The listener captures this, so it has to be removed before the fixture goes away.
    listener_ = engine::Log::AddListener([this](const engine::LogLine& line) {
      // The renderer's complaints about a scene without a camera are not the character's.
      if (line.level != engine::LogLevel::Info && line.text.rfind("Render:", 0) != 0) problems.push_back(line.text);
    });
    // The component kinds are registered ahead of the templates, which are built out of them.
    engine::RegisterAnimComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    QuorvinExtra::RegisterRagdollComponents();
    CheerComponents::Register();
    // Limbs on this layer pass through one another, so neighbours that overlap at a joint, or fold
    // together in a curl, are not pushed apart by contacts.
    engine::Physics::IgnoreLayerCollision(kCheerLayer, kCheerLayer);
    engine::TemplateRegistry::RegisterDirectory(engine::Assets::Root() / "characters");
  }

  // The body runs before the members are destroyed, so whatever the engine logs while it is torn
  // down no longer reaches problems.
  ~CharacterTemplateTest() override {
    engine::TemplateRegistry::Unregister("Cheerleader");
    engine::Log::RemoveListener(listener_);
    engine::Log::SetConsoleEcho(true);
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }

  /// A cheerleader from the template, her animator off so only physics (or the test) moves her limbs.
  GameObject* Spawn(const Vec3& at = Vec3(0)) {
    // EXPECT records a failure without leaving the function, so a template that cannot be built
    // comes back as null. Callers have to ASSERT on the result before using it.
    engine::LoadReport report;
    GameObject* go = engine::Instantiate("Cheerleader", nullptr, report);
    EXPECT_NE(go, nullptr);
    if (!go) return nullptr;
    EXPECT_TRUE(report.ok()) << report.issues().front().ToString();
    if (auto* a = go->GetComponent<engine::Animator>()) a->SetEnabled(false);
    go->transform().SetPosition(at);
    return go;
  }

  // The enum value is the index into the table, so the order of the paths must follow PartName:
  // Hip stands at index 1, Spine at 2. A change to the enum needs the same change here. A path
  // that is not found fails the test and yields the root, which keeps the returned reference
  // valid.
  static engine::Transform& Bone(GameObject& root, PartName part) {
    static const char* const kPaths[] = {
        "",
        "Hip",
        "Hip/Spine",
        "Hip/Spine/Spine1",
        "Hip/Spine/Spine1/Spine2",
        "Hip/Spine/Spine1/Spine2/Neck",
        "Hip/Spine/Spine1/Spine2/Neck/Head",
        "Hip/LeftUpLeg",
        "Hip/LeftUpLeg/LeftLeg",
        "Hip/LeftUpLeg/LeftLeg/LeftFoot",
        "Hip/RightUpLeg",
        "Hip/RightUpLeg/RightLeg",
        "Hip/RightUpLeg/RightLeg/RightFoot",
        "Hip/Spine/Spine1/Spine2/LeftShoulder",
        "Hip/Spine/Spine1/Spine2/LeftShoulder/LeftArm",
        "Hip/Spine/Spine1/Spine2/LeftShoulder/LeftArm/LeftForeArm",
        "Hip/Spine/Spine1/Spine2/LeftShoulder/LeftArm/LeftForeArm/LeftHand",
        "Hip/Spine/Spine1/Spine2/RightShoulder",
        "Hip/Spine/Spine1/Spine2/RightShoulder/RightArm",
        "Hip/Spine/Spine1/Spine2/RightShoulder/RightArm/RightForeArm",
        "Hip/Spine/Spine1/Spine2/RightShoulder/RightArm/RightForeArm/RightHand",
    };
    engine::Transform* t = root.transform().Find(kPaths[static_cast<int>(part)]);
    EXPECT_NE(t, nullptr) << kPaths[static_cast<int>(part)];
    return t ? *t : root.transform();
  }

  // Dereferences without a check, so the object must have a hip with a rigidbody.
  static engine::Rigidbody& HipBody(GameObject& root) {
    return *Bone(root, P::Hip).gameObject().GetComponent<engine::Rigidbody>();
  }

  /// Root-mean-square distance of the limb bodies from their centroid, metres.
  static float Spread(const Doll& doll) {
    // The centroid is a plain average, not weighted by mass, so a light hand counts as much as the
    // hip. Two bodies 2 m apart have their centroid halfway, 1 m from each, and a spread of 1. The
    // list must not be empty, because its size is the divisor.
    Vec3 centroid(0);
    for (const auto& p : doll.bodyparts) centroid += p->rb->worldCenterOfMass();
    centroid /= static_cast<float>(doll.bodyparts.size());
    float sum = 0;
    for (const auto& p : doll.bodyparts) {
      const Vec3 d = p->rb->worldCenterOfMass() - centroid;
      sum += glm::dot(d, d);
    }
    return std::sqrt(sum / static_cast<float>(doll.bodyparts.size()));
  }

  std::vector<std::string> problems;
  // Shares its name with the namespace. Before :: the compiler ignores variables, so engine::Log
  // still means the namespace while engine.Frame means this object.
  engine::Engine engine;

 private:
  int listener_ = 0;
};

// Builds the clips and the template in memory with the generator and compares them with the files
// on disk, so a hand edit or a generator change without a fresh run shows up here.
TEST_F(CharacterTemplateTest, TheCommittedFilesAreWhatTheGeneratorWrites) {
  engine::LoadReport report;
  std::vector<chargen::CharacterFiles::File> files = chargen::CharacterFiles::Clips();
  files.push_back(chargen::CharacterFiles::TemplateFile(report));
  EXPECT_TRUE(report.issues().empty()) << report.issues().front().ToString();
  for (const auto& f : files) {
    engine::LoadReport read;
    const auto committed = engine::JsonFile::Load(engine::Assets::Root() / f.relativePath, read);
    ASSERT_TRUE(committed.json.has_value()) << f.relativePath << ": run chargen";
    // Through the printer, so the numbers are rounded the way the file has them.
    const nlohmann::json expected = nlohmann::json::parse(chargen::JsonPrinter::Print(f.content));
    // Compares parsed values, so indentation and the order of keys make no difference.
    EXPECT_EQ(*committed.json, expected) << f.relativePath << " is stale: run chargen";
  }
}

TEST_F(CharacterTemplateTest, TwentySimulatedLimbsNamedAfterTheirBonesEachJointedToItsParent) {
  GameObject* she = Spawn();
  ASSERT_NE(she, nullptr);
  auto* doll = she->GetComponent<Doll>();
  ASSERT_NE(doll, nullptr);
  ASSERT_EQ(doll->bodyparts.size(), 20u);
  EXPECT_EQ(doll->hip.Get(), Bone(*she, P::Hip).gameObject().GetComponent<Bodypart>());
  EXPECT_EQ(doll->poseHolder.name(), "CheerPoses");
  float mass = 0;
  for (const auto& limb : doll->bodyparts) {
    GameObject& go = limb->gameObject();
    SCOPED_TRACE(go.name());
    // Three sources must agree on each limb: the object's name read as a part, the part written as
    // a name, and the path table in Bone.
    EXPECT_EQ(Bodypart::MatchPartName(go.name()), limb->partName);
    EXPECT_EQ(engine::EnumToName(limb->partName), go.name());
    EXPECT_EQ(&Bone(*she, limb->partName), &go.transform());
    EXPECT_EQ(go.layer, kCheerLayer);
    ASSERT_NE(limb->rb.Get(), nullptr);
    EXPECT_FALSE(limb->rb->isKinematic());
    EXPECT_TRUE(limb->rb->useGravity());
    EXPECT_NE(limb->col.Get(), nullptr);
    ASSERT_NE(limb->joint.Get(), nullptr);
    engine::ConfigurableJoint& j = *limb->joint;
    // Added before the hip branch below leaves the iteration, so the hip's mass is part of the
    // total.
    mass += limb->rb->mass();
    // The hip is the top of the limb tree. Its joint has no connected body and locks nothing, so
    // she can travel and turn freely, and the remaining checks, which need a parent limb, are
    // skipped for it.
    if (limb->partName == P::Hip) {
      EXPECT_EQ(j.connectedBody.Get(), nullptr);
      for (auto m : {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion}) {
        EXPECT_EQ(m, engine::ConfigurableJointMotion::Free);
      }
      EXPECT_EQ(j.rotationDriveMode, engine::RotationDriveMode::XYAndZ);
      // With neither spring nor damper the hip motor is idle until somebody sets the drive, as the
      // spin test further down does.
      EXPECT_EQ(j.angularYZDrive.positionSpring, 0);
      EXPECT_EQ(j.angularYZDrive.positionDamper, 0);
      continue;
    }
    // The body on the parent transform must be the one the joint connects to, so the object
    // hierarchy and the physics chain cannot drift apart.
    const auto* parentLimb = go.transform().parent()->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_EQ(j.connectedBody.Get(), parentLimb);
    EXPECT_EQ(j.xMotion, engine::ConfigurableJointMotion::Locked);
    EXPECT_EQ(j.angularXMotion, engine::ConfigurableJointMotion::Limited);
    EXPECT_EQ(j.rotationDriveMode, engine::RotationDriveMode::Slerp);
    // The twist limits enclose zero, so the pose in which the joint was set up is itself within
    // range.
    EXPECT_LE(j.lowAngularXLimit.limit, 0);
    EXPECT_GE(j.highAngularXLimit.limit, 0);
  }
  EXPECT_NEAR(mass, 20, 0.01f);
  // The hip-leg joints allow a deep tuck forward (a negative twist); knees and elbows bend one way.
  for (P thigh : {P::LeftUpLeg, P::RightUpLeg}) {
    EXPECT_LE(Bone(*she, thigh).gameObject().GetComponent<engine::ConfigurableJoint>()->lowAngularXLimit.limit, -110);
  }
  // Knees bend towards positive twist, by 120 degrees or more, and at most 5 degrees the other
  // way. Elbows below are the mirror image, bending towards negative twist.
  for (P knee : {P::LeftLeg, P::RightLeg}) {
    const auto* j = Bone(*she, knee).gameObject().GetComponent<engine::ConfigurableJoint>();
    EXPECT_GE(j->highAngularXLimit.limit, 120);
    EXPECT_GE(j->lowAngularXLimit.limit, -5);
  }
  for (P elbow : {P::LeftForeArm, P::RightForeArm}) {
    const auto* j = Bone(*she, elbow).gameObject().GetComponent<engine::ConfigurableJoint>();
    EXPECT_LE(j->lowAngularXLimit.limit, -120);
    EXPECT_LE(j->highAngularXLimit.limit, 5);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(CharacterTemplateTest, SheIsSizedForTheStackAndCarriesHerLocatorsAndBody) {
  GameObject* she = Spawn();
  ASSERT_NE(she, nullptr);
  EXPECT_NEAR(Bone(*she, P::Hip).position().y, 1.15f, 0.05f);
  const auto* head = Bone(*she, P::Head).gameObject().GetComponent<engine::SphereCollider>();
  ASSERT_NE(head, nullptr);
  // The collider's centre is taken to world space and its radius added, giving the top of the head
  // sphere. The hair reaches higher, which is why the hat locator below is expected at 2.52.
  EXPECT_NEAR(head->transform().TransformPoint(head->center).y + head->radius, 2.3f, 0.03f);
  EXPECT_NEAR(Bone(*she, P::LeftShoulder).position().y, 1.9f, 0.08f);
  // The measured distance ends at the hand bone's origin, and 0.12 is added to it. With the
  // tolerance, the distance between the two bones may lie from 0.53 to 0.73.
  const float arm = glm::length(Bone(*she, P::LeftArm).position() - Bone(*she, P::LeftHand).position()) + 0.12f;
  EXPECT_NEAR(arm, 0.75f, 0.1f);
  for (P foot : {P::LeftFoot, P::RightFoot}) {
    // The sole (box bottom) is on the ground she stands on.
    const engine::Transform& f = Bone(*she, foot);
    EXPECT_NEAR(f.position().y, 0.09f, 0.01f);
  }

  struct Locator {
    const char* name;
    P bone;
  };
  for (const Locator& l : {Locator{"MedalLocator", P::Spine2}, Locator{"HatLocator", P::Head},
                           Locator{"ChestFrontLocator", P::Spine2}, Locator{"HipForwardLocator", P::Hip}}) {
    // The search starts at the bone, so a locator that hangs under a different limb is not found
    // and would not follow the right one.
    engine::Transform* t = Bone(*she, l.bone).Find(l.name);
    ASSERT_NE(t, nullptr) << l.name;
  }
  EXPECT_GT(Bone(*she, P::Spine2).Find("ChestFrontLocator")->position().z, 0.2f);
  // The hat sits on top of her hair.
  EXPECT_NEAR(Bone(*she, P::Head).Find("HatLocator")->position().y, 2.52f, 0.03f);
}

// Her skin as she stands: where every vertex is drawn, blended over its bones.
std::vector<Vec3> SkinnedPositions(const engine::SkinnedMeshRenderer& r) {
  std::vector<Vec3> out;
  const engine::SkinnedMesh& mesh = *r.skin();
  std::vector<engine::Mat4> bones;
  // The matrices are fetched once per bone, not once per vertex. No other matrix is applied below,
  // so each has to carry a vertex from the bind pose all the way to the world.
  for (size_t i = 0; i < mesh.inverseBind.size(); ++i) bones.push_back(r.BoneMatrix(i));
  for (const engine::SkinVertex& v : mesh.vertices) {
    Vec3 p(0);
    // Weights are bytes with 255 standing for one, so 204 and 51 blend two bones at 0.8 and 0.2.
    // If the four did not add up to 255 the vertex would be scaled towards or away from the world
    // origin.
    for (int k = 0; k < 4; ++k) p += Vec3(bones[v.bones[k]] * engine::Vec4(v.position, 1)) * (v.weights[k] / 255.0f);
    out.push_back(p);
  }
  return out;
}

TEST_F(CharacterTemplateTest, HerSkinIsOneContinuousBodyOnTheTwentyBones) {
  GameObject* she = Spawn();
  ASSERT_NE(she, nullptr);
  engine::Transform* body = she->transform().Find("Body");
  ASSERT_NE(body, nullptr);
  const auto* r = body->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->SkinDrawable());
  const engine::SkinnedMesh& mesh = *r->skin();
  ASSERT_EQ(mesh.boneNames.size(), chargen::CheerleaderLayout::Limbs().size() + 2) << "the limbs and the ponytail's";
  for (size_t i = 0; i < mesh.boneNames.size(); ++i) {
    const engine::Transform* bone = she->transform().Find(mesh.boneNames[i]);
    ASSERT_NE(bone, nullptr) << mesh.boneNames[i];
    // Names and bone references are parallel lists, and entry i of both must mean the same object.
    // Vertices store only the index, so a swapped pair would bend the wrong part of the skin.
    EXPECT_EQ(r->bones[i].Get(), &bone->gameObject()) << mesh.boneNames[i];
  }
  // Every vertex's weights sum to one over bones the skin has, and the ponytail's two bones carry the tail.
  std::vector<int> carried(mesh.boneNames.size(), 0);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const engine::SkinVertex& v = mesh.vertices[i];
    int sum = 0;
    for (int k = 0; k < 4; ++k) {
      sum += v.weights[k];
      // An unused slot adds nothing to the vertex, so its bone index is not checked.
      if (v.weights[k] == 0) continue;
      ASSERT_LT(v.bones[k], mesh.boneNames.size()) << "vertex " << i;
      carried[v.bones[k]] += 1;
    }
    ASSERT_EQ(sum, 255) << "vertex " << i;
  }
  for (const char* tail : {"Head/Ponytail", "Head/Ponytail/PonytailTip"}) {
    const auto at = std::find_if(mesh.boneNames.begin(), mesh.boneNames.end(), [&](const std::string& n) {
      // The names are full paths, so the tail is compared with their end. The size test comes
      // first because the subtraction is unsigned and would wrap for a shorter name.
      // "Head/Ponytail" does not match the tip's path, which ends differently.
      return n.size() >= std::string(tail).size() && n.compare(n.size() - std::string(tail).size(), n.npos, tail) == 0;
    });
    ASSERT_NE(at, mesh.boneNames.end()) << tail;
    EXPECT_GT(carried[static_cast<size_t>(at - mesh.boneNames.begin())], 60) << tail;
    const engine::Transform* bone = she->transform().Find(*at);
    ASSERT_NE(bone, nullptr) << tail;
    EXPECT_EQ(bone->gameObject().GetComponent<engine::Rigidbody>(), nullptr) << "no body of its own";
  }
  std::string why;
  EXPECT_TRUE(mesh.Validate(&why)) << why;

  // Every look has its triangles and its material; the alternative mouths wait hidden.
  ASSERT_EQ(r->materials.size(), mesh.submeshes.size());
  for (const chargen::SkinLook& look : chargen::CheerleaderSkin::Looks()) {
    const int i = mesh.FindSubmesh(look.submesh);
    ASSERT_GE(i, 0) << look.submesh;
    // Three indices make a triangle, so more than 30 means more than ten triangles.
    EXPECT_GT(mesh.submeshes[static_cast<size_t>(i)].indexCount, 30u) << look.submesh;
    EXPECT_NE(r->materials[static_cast<size_t>(i)], nullptr) << look.submesh;
    EXPECT_EQ(r->SubmeshVisible(look.submesh), !look.hidden) << look.submesh;
  }

  // Skin, top and shoes are one surface: every triangle of them reaches every other through shared vertices.
  std::vector<uint32_t> root(mesh.vertices.size());
  // Union-find over vertex indices: each vertex starts as its own group, and groups are merged
  // along the triangles.
  for (uint32_t i = 0; i < root.size(); ++i) root[i] = i;
  // Follows the links to the group's representative and shortens the path as it goes, which keeps
  // later lookups quick on a large mesh.
  auto find = [&](uint32_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  std::set<uint32_t> used;
  for (const char* part : {"Skin", "Top", "Shoes"}) {
    const engine::SkinSubmesh& sub = mesh.submeshes[static_cast<size_t>(mesh.FindSubmesh(part))];
    for (uint32_t t = sub.firstIndex; t < sub.firstIndex + sub.indexCount; t += 3) {
      const uint32_t a = mesh.indices[t];
      for (int k = 0; k < 3; ++k) {
        // Joins each corner to the triangle's first corner; for k = 0 this changes nothing.
        // Triangles (0,1,2) and (2,3,4) end up in one group through vertex 2. Vertices that merely
        // share a position stay apart, so a seam with doubled vertices counts as a gap.
        root[find(mesh.indices[t + static_cast<uint32_t>(k)])] = find(a);
        used.insert(mesh.indices[t + static_cast<uint32_t>(k)]);
      }
    }
  }
  std::set<uint32_t> bodies;
  // Looks only at vertices the three parts use, since hair, face and the rest are allowed to be
  // separate pieces.
  for (uint32_t v : used) bodies.insert(find(v));
  EXPECT_EQ(bodies.size(), 1u) << "separate pieces in her body";

  // Standing, the bones carry the skin from its bind pose onto her: soles on the ground, the hair's top
  // under the hat, and a big head (near a quarter of her height).
  const std::vector<Vec3> standing = SkinnedPositions(*r);
  float lowest = 1e9f, highest = -1e9f, chin = 1e9f;
  // If the head's path were missing, this would be the list's size, no vertex would match it, and
  // chin would keep its huge start value and fail the proportion check below.
  const int head = static_cast<int>(
      std::find(mesh.boneNames.begin(), mesh.boneNames.end(), chargen::CheerleaderLayout::PathOf(P::Head)) -
      mesh.boneNames.begin());
  const engine::SkinSubmesh& skinPart = mesh.submeshes[static_cast<size_t>(mesh.FindSubmesh("Skin"))];
  for (size_t i = 0; i < standing.size(); ++i)
    lowest = std::min(lowest, standing[i].y), highest = std::max(highest, standing[i].y);
  for (uint32_t t = skinPart.firstIndex; t < skinPart.firstIndex + skinPart.indexCount; ++t) {
    const engine::SkinVertex& v = mesh.vertices[mesh.indices[t]];
    // Takes only skin vertices that hang entirely on the head, so those blended into the neck do
    // not pull the chin down.
    if (v.bones[0] == head && v.weights[0] == 255) chin = std::min(chin, standing[mesh.indices[t]].y);
  }
  EXPECT_NEAR(lowest, 0.0f, 0.03f);
  EXPECT_NEAR(highest, Bone(*she, P::Head).Find("HatLocator")->position().y, 0.03f);
  // With the top at 2.52, the chin must lie below about 1.95 for the head to take up more than
  // 0.225 of her height.
  EXPECT_GT((highest - chin) / highest, 0.225f);
  // The bounds follow the bones: they hold every vertex as she stands.
  const engine::Bounds box = r->worldBounds();
  // Grown by a tenth of a millimetre, because the bounds and the blended positions are computed
  // along different routes and may differ by rounding.
  const engine::Bounds loose{box.center, box.extents + Vec3(1e-4f)};
  for (const Vec3& p : standing) ASSERT_TRUE(loose.Contains(p));
}

TEST_F(CharacterTemplateTest, SheCanBeDressedAHatFindsTheTopOfHerHairAndHerFaceChanges) {
  GameObject* she = Spawn();
  ASSERT_NE(she, nullptr);
  Cheerleader* cheer = she->GetComponent<Cheerleader>();
  ASSERT_NE(cheer, nullptr);
  CheerLook look(*cheer);
  ASSERT_NE(look.renderer(), nullptr);
  // Remembered before anything is changed, to show afterwards that dressing her leaves the hair
  // alone.
  const auto hair = look.PartMaterial("Hair");
  auto blue = std::make_shared<engine::Material>(engine::Color{0.2f, 0.5f, 1, 1});
  auto tan = std::make_shared<engine::Material>(engine::Color{0.8f, 0.6f, 0.4f, 1});
  EXPECT_TRUE(look.SetOutfitMaterial(blue));
  EXPECT_TRUE(look.SetSkinMaterial(tan));
  EXPECT_EQ(look.PartMaterial("Top"), blue);
  // The outfit call covers two parts, top and skirt, with a single material.
  EXPECT_EQ(look.PartMaterial("Skirt"), blue);
  EXPECT_EQ(look.PartMaterial("Skin"), tan);
  EXPECT_EQ(look.PartMaterial("Hair"), hair) << "the rest stays as it was";
  // An unknown part name is answered with false.
  EXPECT_FALSE(look.SetPartMaterial("Cape", blue));

  const CheerLook::Attachment head = look.HeadAttachment();
  ASSERT_TRUE(head);
  EXPECT_EQ(head.bone.Get(), &Bone(*she, P::Head));
  // The attachment is a bone and an offset in that bone's space, so a hat placed with it follows
  // the head as it moves.
  const Vec3 top = head.bone->TransformPoint(head.offset);
  EXPECT_NEAR(top.y, look.renderer()->worldBounds().Max().y, 0.03f) << "on top of her hair";

  EXPECT_EQ(look.expression(), CheerLook::Expression::Smile);
  // Smile comes last although she starts with it, so the way back from another expression is
  // tested too.
  for (const auto e : {CheerLook::Expression::Grin, CheerLook::Expression::Surprise, CheerLook::Expression::Focused,
                       CheerLook::Expression::Smile}) {
    EXPECT_TRUE(look.SetExpression(e));
    EXPECT_EQ(look.expression(), e);
    int shown = 0;
    for (const char* mouth : {"Mouth.Smile", "Mouth.Grin", "Mouth.Open", "Mouth.Set"})
      shown += look.renderer()->SubmeshVisible(mouth);
    // Adding up the visibility flags shows that the new mouth appeared and the previous one was
    // hidden.
    EXPECT_EQ(shown, 1);
    // One pair of brows, drawn down only in focus.
    EXPECT_NE(look.renderer()->SubmeshVisible("Brows"), look.renderer()->SubmeshVisible("Brows.Focused"));
    EXPECT_EQ(look.renderer()->SubmeshVisible("Brows.Focused"), e == CheerLook::Expression::Focused);
  }
}

TEST_F(CharacterTemplateTest, TheHipLiesOnItsSideSoAForwardFlipLowersItsEulerZ) {
  GameObject* she = Spawn();
  ASSERT_NE(she, nullptr);
  engine::Transform& hip = Bone(*she, P::Hip);
  EXPECT_GT(glm::dot(hip.forward(), Vec3(-1, 0, 0)), 0.999f);
  // The joint's third axis (axis x secondary axis) is the hip's local z, the rig's spin axis.
  const auto* joint = hip.gameObject().GetComponent<engine::ConfigurableJoint>();
  // The joint keeps only two axes, and the third follows from their cross product in the hip's
  // local space. The hip's rotation then takes it to the world.
  const Vec3 third = glm::normalize(glm::cross(joint->axis, joint->secondaryAxis));
  EXPECT_GT(glm::dot(hip.rotation() * third, Vec3(-1, 0, 0)), 0.999f);
  EXPECT_GT(glm::dot(hip.Find("HipForwardLocator")->forward(), Vec3(0, 0, 1)), 0.999f);

  const float restZ = hip.eulerAngles().z;
  for (float turn : {30.0f, 75.0f, -20.0f, 140.0f}) {
    she->transform().SetRotation(engine::math::AngleAxis(turn, Vec3(1, 0, 0)));
    // The hip's z axis points along world -x, so turning her by +30 degrees about +x reads as -30
    // on its Euler z, and -20 reads as +20. DeltaAngle takes the difference across the wrap, so
    // the 140 degree turn compares correctly as well.
    EXPECT_NEAR(engine::math::DeltaAngle(restZ, hip.eulerAngles().z), -turn, 0.05f) << turn;
  }
}

TEST_F(CharacterTemplateTest, TheHipMotorSpinsHerForwardInTheAir) {
  // Spawned high up with an upward start, so the spin has to come from the hip motor and not from
  // pushing off something.
  GameObject* she = Spawn(Vec3(0, 10, 0));
  ASSERT_NE(she, nullptr);
  auto* doll = she->GetComponent<Doll>();
  doll->SetVelocity(Vec3(0, 7, 0));
  auto* motor = Bone(*she, P::Hip).gameObject().GetComponent<engine::ConfigurableJoint>();
  // No spring and a damper of 10 make this a pure speed drive: it pulls towards the target
  // velocity and holds no angle. The maximum force is left practically unlimited.
  motor->angularYZDrive = engine::JointDrive{0, 10, std::numeric_limits<float>::max()};
  // The drive's third axis points along world -x, so a negative speed about it is a positive,
  // forward turn about +x. That is why the checks below want angularVelocity().x above zero and
  // finally between 4 and 7.5, around 5.25.
  motor->targetAngularVelocity = Vec3(0, 0, -5.25f);
  engine::Rigidbody& hip = HipBody(*she);
  // Gives the motor two frames to get going before the first angle is taken.
  Step(2);
  float last = engine::math::Euler(hip.rotation()).z;
  int frames = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    const float z = engine::math::Euler(hip.rotation()).z;
    // Compared through DeltaAngle, because the Euler angle wraps during the spin and a plain
    // subtraction would then show a false jump.
    EXPECT_LT(engine::math::DeltaAngle(last, z), 0.0f) << "frame " << i;
    EXPECT_GT(hip.angularVelocity().x, 0.0f) << "frame " << i;
    last = z;
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_GT(hip.angularVelocity().x, 4.0f);
  EXPECT_LT(hip.angularVelocity().x, 7.5f);
}

// No character is spawned here; the poses are looked up in their library by name, and a pose with
// fewer than twenty parts would leave some limbs without a target.
TEST_F(CharacterTemplateTest, EveryPoseTheRigAsksForCoversTheTwentyLimbs) {
  const auto* library = QuorvinExtra::PoseHolder::Get("CheerPoses");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->prefab, "Cheerleader");
  for (const char* name : {"stand", "straight", "curl", "success"}) {
    const QuorvinExtra::Pose* pose = library->GetPose(name, false);
    ASSERT_NE(pose, nullptr) << name;
    EXPECT_EQ(pose->parts.size(), 20u) << name;
  }
  Step();
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// No frame is stepped between SetToPose and the measurements, so each pose must place the limbs at
// once and not through the joints.
TEST_F(CharacterTemplateTest, PosesPutHerLimbsWhereTheirNamesSay) {
  GameObject* she = Spawn();
  ASSERT_NE(she, nullptr);
  auto* doll = she->GetComponent<Doll>();
  doll->Solidify(true);
  auto at = [&](P part) { return Bone(*she, part).position(); };

  ASSERT_NE(doll->SetToPose("stand"), nullptr);
  EXPECT_LT(at(P::LeftHand).y, 1.4f);
  EXPECT_LT(at(P::RightHand).y, 1.4f);

  ASSERT_NE(doll->SetToPose("straight"), nullptr);
  // This is the height of the head bone's origin, not the top of her hair. The success pose
  // further down is measured against the same number.
  const float headTop = at(P::Head).y;
  for (P hand : {P::LeftHand, P::RightHand}) EXPECT_GT(at(hand).y, headTop + 0.3f);
  EXPECT_LT(std::abs(at(P::LeftHand).x - at(P::RightHand).x), 0.35f);  // along the body line
  EXPECT_LT(std::abs(at(P::LeftFoot).x - at(P::RightFoot).x), 0.2f);   // legs together

  ASSERT_NE(doll->SetToPose("success"), nullptr);
  for (P hand : {P::LeftHand, P::RightHand}) EXPECT_GT(at(hand).y, headTop);
  EXPECT_GT(std::abs(at(P::LeftHand).x - at(P::RightHand).x), 0.7f);  // a V
  EXPECT_NEAR(at(P::LeftFoot).y, 0.09f, 0.02f);                       // standing on her feet

  ASSERT_NE(doll->SetToPose("curl"), nullptr);
  const Vec3 hip = at(P::Hip);
  // A lower leg's bone starts at the knee, so its position is the knee's. In the curl both knees
  // must be above the hip and at least 0.2 in front of it.
  for (P knee : {P::LeftLeg, P::RightLeg}) {
    EXPECT_GT(at(knee).y, hip.y) << "thighs up to the chest";
    EXPECT_GT(at(knee).z, hip.z + 0.2f);
  }
  EXPECT_LT(glm::length(at(P::LeftFoot) - hip), 0.5f);
  EXPECT_LT(at(P::Head).y, hip.y + 0.75f) << "head tucked";
}

TEST_F(CharacterTemplateTest, FollowingTheCurlMakesHerFarMoreCompactThanTheStraight) {
  // Without gravity she neither falls nor sags, so the shape she ends in comes from her joints
  // following the pose.
  engine::Physics::SetGravity(Vec3(0));
  float spread[2] = {0, 0};
  const char* poses[2] = {"curl", "straight"};
  for (int i = 0; i < 2; ++i) {
    // The second doll is placed 4 units to the side, because the first one is still in the scene.
    GameObject* she = Spawn(Vec3(4.0f * static_cast<float>(i), 5, 0));
    ASSERT_NE(she, nullptr);
    auto* doll = she->GetComponent<Doll>();
    ASSERT_NE(doll->FollowPose(poses[i]), nullptr);
    // Two seconds of frames let the limbs settle before the spread is read.
    Step(100);
    spread[i] = Spread(*doll);
  }
  // If the straight pose spreads 0.5 m, for example, the curl has to stay under 0.3 m.
  EXPECT_LT(spread[0], 0.6f * spread[1]) << "curl " << spread[0] << ", straight " << spread[1];
}

TEST_F(CharacterTemplateTest, TheAnimatorHasEveryStateTheGamePlays) {
  // Instantiated directly, because Spawn switches the animator off and this test needs it running.
  GameObject* she = engine::Instantiate("Cheerleader");
  ASSERT_NE(she, nullptr);
  auto* animator = she->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->defaultState, "spawn");
  // An empty timeParameter means the state runs with time; otherwise the named parameter sets the
  // position within the clip.
  struct Expect {
    const char* state;
    bool loop;
    float speed;
    const char* timeParameter;
  };
  for (const Expect& e :
       {Expect{"spawn", false, 1, ""}, Expect{"stand", true, 1, ""}, Expect{"shop", true, 1, ""},
        Expect{"run", true, 1.25f, ""}, Expect{"win-a", false, 1, "win-a"}, Expect{"win-b", false, 1, "win-b"}}) {
    SCOPED_TRACE(e.state);
    auto it = std::find_if(animator->states.begin(), animator->states.end(),
                           [&](const engine::AnimatorState& s) { return s.name == e.state; });
    ASSERT_NE(it, animator->states.end());
    EXPECT_FLOAT_EQ(it->speed, e.speed);
    EXPECT_EQ(it->timeParameter, e.timeParameter);
    auto clip = engine::ClipLibrary::Get(it->clip);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->loop, e.loop);
    EXPECT_EQ(clip->curves.size(), 20u);
    // Looks at the first character, so the states with an empty name skip the parameter check.
    if (*e.timeParameter) {
      EXPECT_TRUE(animator->HasParameter(e.timeParameter));
    }
  }
  EXPECT_NEAR(engine::ClipLibrary::Get("cheer-run")->length, 13.0f / 3.0f, 1e-4f);

  // She spawns into her standing pose, and the win parameters move the celebration.
  Step(40);
  EXPECT_TRUE(animator->IsInState("spawn"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
  const auto poses = engine::ClipLibrary::Get("CheerPoses");
  ASSERT_NE(poses, nullptr);
  // Time 0 of the pose clip is compared with the pose the spawn state ended in; half a degree of
  // difference per bone is allowed.
  const auto stand = poses->SamplePose(0);
  for (const auto& [path, pose] : stand) {
    EXPECT_LT(engine::math::Angle(she->transform().Find(path)->localRotation(), pose.rotation), 0.5f) << path;
  }
  animator->Play("win-a");
  // One frame of ordinary playback from the start would not reach the middle of the clip, so
  // reading 0.5 afterwards shows that the parameter decides the position.
  animator->SetFloat("win-a", 0.5f);
  Step();
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(CharacterTemplateTest, ThePlantedFootStaysPutWhileTheRigCarriesHerForward) {
  GameObject* she = Spawn();
  ASSERT_NE(she, nullptr);
  const auto run = engine::ClipLibrary::Get("cheer-run");
  ASSERT_NE(run, nullptr);
  // The rig moves the root 2 units per second while the clip plays 1.25 times as fast.
  constexpr float kRootPerClipSecond = 2.0f / 1.25f;
  constexpr float dt = 1.0f / 120.0f;
  float worstSlip = 0;
  int planted = 0;
  int samples = 0;
  for (P foot : {P::LeftFoot, P::RightFoot}) {
    // Holds the previous sample of the current contact. It is cleared while the foot is in the
    // air, so the distance covered by a stride is not counted as slipping.
    std::optional<float> lastGroundZ;
    for (float t = 0; t < run->length; t += dt, ++samples) {
      // Writes the clip's pose straight onto the transforms. No frames run and the root stays
      // where it is, so its travel has to be added by calculation below.
      run->Sample(she->transform(), t);
      const Vec3 ankle = Bone(*she, foot).position();
      // The ankle rests at about 0.09 when the sole is on the ground, so anything up to 0.1 counts
      // as planted.
      if (ankle.y > 0.1f) {
        lastGroundZ.reset();
        continue;
      }
      ++planted;
      // Where the foot would be in the world if the root had moved 1.6 units per clip second. A
      // planted ankle therefore has to slide back 1.6 / 120, about 0.0133 units, in each sample to
      // keep this value constant.
      const float groundZ = ankle.z + kRootPerClipSecond * t;
      if (lastGroundZ) worstSlip = std::max(worstSlip, std::abs(groundZ - *lastGroundZ) / dt);
      lastGroundZ = groundZ;
    }
  }
  // Without this a run that never touched the ground would pass, as worstSlip would stay 0. Both
  // counters run over the two feet together, so on average each foot must be down for more than a
  // quarter of the clip.
  EXPECT_GT(planted, samples / 4) << "the feet must touch the ground";
  EXPECT_LT(worstSlip, 0.3f) << "units per second of clip time";
}

}  // namespace
