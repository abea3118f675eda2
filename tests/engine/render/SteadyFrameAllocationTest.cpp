// A steady scene must render without touching the heap: the frame collects into vectors that keep
// their capacity, particles live in a reserved pool, UI submissions append into a reused list. This
// executable replaces operator new to count the allocations made while frames are drawn; under the
// address sanitizer, which owns the allocator, it counts through the sanitizer's malloc hook instead.

#include <gtest/gtest.h>

#include <filesystem>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/math/MathUtil.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/GlFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define BW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BW_ASAN 1
#endif
#endif

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

#ifdef BW_ASAN
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, std::size_t),
                                                         void (*free)(const volatile void*));
namespace {
void CountMalloc(const volatile void*, std::size_t) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
void IgnoreFree(const volatile void*) {}
const int kHooked = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree);
}  // namespace
#else
// The replacements hand out malloc's memory and give it back to free, which g++ cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace engine::test {
namespace {

/// Allocations made by `fn`.
template <class Fn>
long CountAllocations(Fn&& fn) {
  gAllocations = 0;
  gCounting = true;
  fn();
  gCounting = false;
  return gAllocations.load();
}

// Builds a scene with every kind of drawable and a UI list, then warms it up.
template <class Base>
class SteadyScene : public Base {
 protected:
  void Build() {
    this->MakeCamera({0, 6, -12}, {0, 0, 6});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward({0.3f, -1, 0.4f});
    sun->template AddComponent<DirectionalLight>();
    auto meshes = {ProceduralMeshes::Box(), ProceduralMeshes::Sphere(), ProceduralMeshes::Capsule()};
    std::shared_ptr<Material> mats[] = {std::make_shared<Material>(Color::Red()),
                                        std::make_shared<Material>(Color::Green()),
                                        std::make_shared<Material>(Color(1, 1, 1, 0.5f))};
    mats[2]->transparent = true;
    int i = 0;
    for (int n = 0; n < 40; ++n) {
      for (const auto& m : meshes) {
        MeshRenderer* r = this->MakeMesh(m, mats[i++ % 3], {(n % 8) - 4.0f, 0.5f, (n / 8) * 3.0f});
        if (n % 10 == 0) r->gameObject().template AddComponent<BlobShadow>();
      }
    }
    GameObject* body = GameObject::Create("Body");
    GameObject* arm = GameObject::Create("Arm", &body->transform());
    auto* skinned = body->template AddComponent<SkinnedMeshRenderer>();
    skinned->AddPart(*arm, ProceduralMeshes::Capsule(), mats[0]);
    skinned->AddPart(*body, ProceduralMeshes::Sphere(), mats[1]);
    // And the cheerleader's skin on bones of its own, outlined, a mouth hidden by name.
    std::string error;
    auto cheerSkin =
        SkinnedMesh::Load(std::filesystem::path(BW_SOURCE_DIR) / "assets" / "characters" / "Cheerleader.skin", &error);
    EXPECT_NE(cheerSkin, nullptr) << error;
    GameObject* rig = GameObject::Create("Rig");
    rig->transform().SetPosition({0, 0, 6});
    auto* skin = rig->template AddComponent<SkinnedMeshRenderer>();
    skin->SetSkin(cheerSkin);
    for (size_t b = 0; cheerSkin && b < cheerSkin->boneNames.size(); ++b)
      skin->bones.emplace_back(GameObject::Create("Bone", &rig->transform()));
    skin->outlineWidth = 1.5f;
    skin->SetSubmeshVisible("Mouth.Grin", false);
    for (int k = 0; k < 3; ++k) {
      ParticleSystemSettings s;
      s.rateOverTime = 60;
      s.startLifetime = 1.0f;
      s.bursts = {{0.5f, 20, 20, 2, 0.1f}};
      s.duration = 1.0f;
      s.randomSeed = static_cast<uint32_t>(k + 1);
      s.blend = k == 2 ? ParticleBlend::Additive : ParticleBlend::Alpha;
      GameObject* fx = GameObject::Create("Fx");
      fx->transform().SetPosition({k * 2.0f - 2.0f, 2, 4});
      systems.push_back(fx->template AddComponent<ParticleSystem>(s));
    }
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int q = 0; q < 20; ++q) {
      float x = 20.0f * q;
      const Vec2 pos[4] = {{x, 10}, {x + 15, 10}, {x + 15, 40}, {x, 40}};
      ui.AddQuad(q % 2 ? &uiTexture : nullptr, pos, uv, 0xFF00FFFFu);
    }
    uiTexture.Resize(4, 4);
    for (int f = 0; f < 240; ++f) Frame();
  }
  // One frame as the engine runs it for these modules: particles update, the UI submits, the system draws.
  void Frame() {
    for (ParticleSystem* ps : systems) ps->Simulate(1.0f / 60.0f);
    this->render().SubmitUi(ui);
    this->render().RenderFrame();
  }
  std::vector<ParticleSystem*> systems;
  UiDrawList ui;
  Texture uiTexture;
};

class SteadyNullFrame : public SteadyScene<RenderFixture> {};
class SteadyGlFrame : public SteadyScene<GlFixture> {};

TEST_F(SteadyNullFrame, SteadySceneAllocatesNothingPerFrame) {
  Build();
  ASSERT_GT(render().stats().particles, 50);
  ASSERT_GT(render().stats().meshesVisible, 50);
  long allocations = CountAllocations([&] {
    for (int f = 0; f < 120; ++f) Frame();
  });
  EXPECT_EQ(allocations, 0);
}

TEST_F(SteadyGlFrame, SteadySceneAllocatesNothingPerFrameOnGl) {
#ifdef BW_ASAN
  // The sanitizer's hook also sees Mesa's own C mallocs inside the driver, which are not ours to judge.
  (void)kHooked;
  GTEST_SKIP() << "allocation counting on GL runs in builds without the address sanitizer";
#endif
  Screen::Set(180, 320);  // the pixel count does not matter here; a small frame keeps the test quick
  Build();
  ASSERT_GT(render().stats().drawCalls, 5);
  long allocations = CountAllocations([&] {
    for (int f = 0; f < 120; ++f) Frame();
  });
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace engine::test
