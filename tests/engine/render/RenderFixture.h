#pragma once
// A fresh engine with a portrait screen and helpers to place cameras and meshes.

#include <memory>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {

class RenderFixture : public CoreFixture {
 protected:
  RenderFixture() { Screen::Set(540, 960); }

  RenderSystem& render() { return RenderSystem::Current(); }

  /// A camera at `position` looking at `target`.
  Camera* MakeCamera(const Vec3& position, const Vec3& target) {
    GameObject* g = GameObject::Create("Camera");
    g->transform().SetPosition(position);
    g->transform().LookAt(target);
    return g->AddComponent<Camera>();
  }

  /// A mesh renderer at `position`.
  MeshRenderer* MakeMesh(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                         const Vec3& position, const char* name = "Mesh") {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(position);
    return g->AddComponent<MeshRenderer>(mesh, material);
  }
};

}  // namespace engine::test
