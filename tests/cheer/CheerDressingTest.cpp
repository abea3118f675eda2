// Dressing the shipped character: an outfit's looks replace the materials of the body parts they name and
// give the others back their own; the hat is worn at the hat locator and replaced, not stacked.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "boot/GameAssets.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/ContentManager.h"
#include "tests/support/LogCapture.h"

namespace {

// Each test dresses a freshly instantiated character through SetContentPack and reads the result
// back from her renderer's materials or from the children of her hat locator. The fixture brings
// up an engine, registers the assets and creates her, so a failed instantiation shows as a null
// she_, which every test asserts against first. Outfits and hats come from the shared catalogue by
// id, except in the last test, which builds its own item.
class CheerDressingTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the engine already exists when the
  // assets are registered and she is instantiated.
  CheerDressingTest() {
    GameAssets::Register();
    engine::GameObject* go = engine::Instantiate("Cheerleader");
    she_ = go ? go->GetComponent<Cheerleader>() : nullptr;
  }
  const ContentManager& catalogue() const { return *ContentManager::Instance(); }
  // Null both for an unknown id and for an item of another kind, as the cast fails on either.
  const ContentItemSkin* Skin(const std::string& id) const {
    return dynamic_cast<const ContentItemSkin*>(catalogue().Find(id));
  }
  const ContentItemHat* Hat(const std::string& id) const {
    return dynamic_cast<const ContentItemHat*>(catalogue().Find(id));
  }
  // Material of every body part, by the part's look.
  std::set<const engine::Material*> MaterialsOf(const std::string& look) const {
    // A set of pointers: a material shared by several parts counts once, and two results are equal
    // only if they hold the very same material objects. Needs she_ and her skinMR to be non-null.
    std::set<const engine::Material*> out;
    for (const engine::SkinnedPart& p : she_->skinMR->parts) {
      if (p.material && p.material->name == look) out.insert(p.material.get());
    }
    for (const std::shared_ptr<engine::Material>& m : she_->skinMR->materials) {
      if (m && m->name == look) out.insert(m.get());
    }
    return out;
  }

  // Declared ahead of the engine so that it is destroyed after it.
  support::QuietLog quiet_;
  engine::Engine engine_;
  Cheerleader* she_ = nullptr;
};

TEST_F(CheerDressingTest, AnOutfitRecoloursTheLooksItNamesAndLeavesTheRest) {
  ASSERT_NE(she_, nullptr);
  ASSERT_TRUE(she_->skinMR);
  const auto bareSkin = MaterialsOf("Skin");
  const auto bareSquad = MaterialsOf("Squad");
  ASSERT_FALSE(bareSquad.empty()) << "the character's top and skirt";
  const ContentItemSkin* tiger = Skin("skin_tiger");
  ASSERT_NE(tiger, nullptr);
  ContentPack pack;
  pack.skin = tiger;
  she_->SetContentPack(pack);
  const SkinLook* squad = tiger->skinMaterial.LookOf("Squad");
  ASSERT_NE(squad, nullptr);
  // Equality with a one-element set also proves that no part still holds a bare Squad material.
  EXPECT_EQ(MaterialsOf("Squad"), std::set<const engine::Material*>{squad->Material().get()});
  ASSERT_NE(squad->Material()->texture, nullptr) << "stripes are a pattern, not a tint";
  EXPECT_EQ(MaterialsOf("Skin"), bareSkin) << "her skin is not an outfit's";
  EXPECT_TRUE(MaterialsOf("Skirt").empty()) << "the skirt wears the top's look";

  // The default outfit names no look: everything is her own again.
  she_->SetContentPack(ContentPack{});
  EXPECT_EQ(she_->contentPack(), ContentPack{});
  EXPECT_EQ(MaterialsOf("Squad"), bareSquad);
}

TEST_F(CheerDressingTest, TheHatSitsAtTheLocatorAndAnotherReplacesIt) {
  ASSERT_NE(she_, nullptr);
  ContentPack pack;
  pack.hat = Hat("hat_crown");
  she_->SetContentPack(pack);
  ASSERT_NE(she_->hat(), nullptr);
  EXPECT_EQ(she_->hat()->transform().parent(), she_->hatLocator.Get());
  EXPECT_EQ(she_->hat()->transform().localPosition(), engine::Vec3(0));
  pack.hat = Hat("hat_top");
  she_->SetContentPack(pack);
  EXPECT_EQ(she_->hatLocator->childCount(), 1) << "the crown went";
  EXPECT_EQ(she_->hat()->name(), "HatTop");
  pack.hat = nullptr;  // no hat in the pack: the default, the bare head
  she_->SetContentPack(pack);
  EXPECT_EQ(she_->hat(), nullptr);
  EXPECT_EQ(she_->hatLocator->childCount(), 0);
}

TEST_F(CheerDressingTest, AHatNamingNoTemplateIsLeftOffWithAWarning) {
  ASSERT_NE(she_, nullptr);
  ContentItemHat broken;
  broken.contentID = "hat_broken";
  broken.hat = "NoSuchHat";
  ContentPack pack;
  pack.hat = &broken;
  // Must exist before the pack is set to catch the warning.
  support::LogCapture log;
  she_->SetContentPack(pack);
  EXPECT_EQ(she_->hat(), nullptr);
  // Fatal on failure, because back() on an empty list is undefined.
  ASSERT_FALSE(log.Of(engine::LogLevel::Warning).empty());
  EXPECT_NE(log.Of(engine::LogLevel::Warning).back().find("hat_broken"), std::string::npos);
}

}  // namespace
