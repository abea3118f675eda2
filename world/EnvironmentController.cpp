/*
 * Applies a level's theme when the game starts: gravity first, then fog range, ground paint and
 * scenery, and last a reset of the dim. The dim itself lives in a global shader value, not in a
 * field, and the sky colour is worked out from it each time. Every dim change therefore has to be
 * followed by UpdateSky, which carries the result to the fog and the camera background. The win
 * sequence enters through the same dim path, with a tween instead of an instant change.
 */
#include "world/EnvironmentController.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/GameEvents.h"
#include "game/LevelEvents.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "world/CameraController.h"
#include "world/EnvironmentConfig.h"

namespace {

// Settings to fall back on when the asset file is missing (its load has already logged the error).
const EnvironmentConfig& ConfigOrDefaults(const EnvironmentConfig* config) {
  // Static because GetEntry hands out a reference into the config; a local default would be gone
  // by the time the caller reads it.
  static const EnvironmentConfig kDefaults;
  return config ? *config : kDefaults;
}

// Blends all four channels, alpha included. `t` is clamped, so a dim outside 0..1 can't overshoot:
// from 0.2 to 0.6, t = 0.25 gives 0.3 and t = 2 gives 0.6.
engine::Color LerpColor(const engine::Color& a, const engine::Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void EnvironmentController::Awake() {
  SingletonMono::Awake();
  subs_.push_back(engine::Subscribe(
      &GameEvents::gameStarted, [this] { OnGameStart(); }, GameEvents::kEnvironment));
  subs_.push_back(engine::Subscribe(&LevelEvents::winDimmed, [this](float seconds) { WinDim(seconds); }));
}

void EnvironmentController::OnDestroy() {
  // Both handlers capture `this`, so the subscriptions are dropped before the base teardown.
  subs_.clear();
  SingletonMono::OnDestroy();
}

engine::Vec3 EnvironmentController::GravityFor(const EnvironmentConfig* config, LevelType type) {
  return {0.0f, ConfigOrDefaults(config).GravityFor(type), 0.0f};
}

std::optional<EnvironmentEntry> EnvironmentController::EntryOf(const EnvironmentConfig* config, const LevelRoot& root) {
  const LevelMap* map = root.map.Get();
  if (!map) return std::nullopt;
  // The entry is copied into the result, so the running level keeps its look even if the config
  // changes later.
  return ConfigOrDefaults(config).GetEntry(map->theme);
}

void EnvironmentController::OnGameStart() {
  const EnvironmentConfig* config = EnvironmentConfig::Instance();
  LevelRoot* root = GameController::ActiveRoot();

  // Gravity is set even without an active level, as for a normal one.
  engine::Physics::SetGravity(GravityFor(config, root ? root->levelType : LevelType::Normal));

  // Must come before the dim reset below, whose UpdateSky reads the sky colour from this entry.
  // Without a level or map it becomes empty: the sky turns cyan and the fog distances stay as they
  // were.
  currentEnvironment = root ? EntryOf(config, *root) : std::nullopt;
  if (currentEnvironment) {
    engine::RenderSettings& settings = engine::RenderSystem::Current().settings;
    settings.fogStart = currentEnvironment->fogStart;
    settings.fogEnd = currentEnvironment->fogEnd;
    PaintGround(*currentEnvironment, *root);
    AddScenery(*currentEnvironment, *root);
  }

  // Also ends a win dim still running from the previous level, which would otherwise go on
  // darkening this one.
  DimEnvironment(0.0f, 0.0f);
}

engine::GameObject* EnvironmentController::AddScenery(const EnvironmentEntry& entry, LevelRoot& root) {
  LevelMap* map = root.map.Get();
  if (!map || entry.scenery.empty()) return nullptr;
  engine::Transform* parent = map->envParent.Get();
  if (!parent) parent = &map->transform();
  // The name is the only mark that scenery was already built, so a restart on the same map finds
  // it here instead of stacking a second copy.
  if (engine::Transform* existing = parent->Find(kSceneryName)) return &existing->gameObject();
  engine::GameObject* scenery = engine::Instantiate(entry.scenery, parent);
  if (!scenery) {
    engine::Log::Warning("EnvironmentController: scenery template '" + entry.scenery + "' could not be built");
    return nullptr;
  }
  // The lookup above depends on this name.
  scenery->SetName(kSceneryName);
  return scenery;
}

int EnvironmentController::PaintGround(const EnvironmentEntry& entry, LevelRoot& root) {
  LevelMap* map = root.map.Get();
  if (!map || (!entry.groundColor && !entry.laneColor)) return 0;
  engine::Transform* parent = map->envParent.Get();
  if (!parent) parent = &map->transform();
  int painted = 0;
  // A copy of the map's material in the theme's colour: the map's own stays as it was for other levels.
  auto paint = [&painted](engine::Transform& t, const engine::Color& color, const char* suffix) {
    for (engine::MeshRenderer* r : t.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      // Already in the theme's colour, as on a second start of the same map: no new material is
      // made and the renderer isn't counted.
      if (r->material && r->material->color == color) continue;
      auto material = std::make_shared<engine::Material>(color, std::string("Theme") + suffix);
      // The colour came in through the constructor. Any look property added to the material has to
      // be copied here too, or painted ground loses it. A renderer without a material simply gets
      // the plain coloured one.
      if (const engine::Material* was = r->material.get()) {
        // Its own id (the batching key), the rest of the look kept.
        material->texture = was->texture;
        material->ramp = was->ramp;
        material->rimColor = was->rimColor;
        material->rimStrength = was->rimStrength;
        material->rimPower = was->rimPower;
        material->emissive = was->emissive;
        material->unlit = was->unlit;
        material->transparent = was->transparent;
        material->doubleSided = was->doubleSided;
      }
      r->material = std::move(material);
      ++painted;
    }
  };
  // Only direct children of the parent are matched by name, "Ground" exactly and lanes by prefix,
  // so "Lane2" counts; the renderers beneath a match are then painted.
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform& child = *parent->GetChild(i);
    const std::string& name = child.gameObject().name();
    if (entry.groundColor && name == "Ground") paint(child, *entry.groundColor, "Ground");
    if (entry.laneColor && name.rfind("Lane", 0) == 0) paint(child, *entry.laneColor, "Lane");
  }
  return painted;
}

void EnvironmentController::DimEnvironment(float dim, float time) {
  // Only look the tweens up: a disable during teardown must not bring the tween module back to life.
  if (engine::TweenManager* tweens = engine::TweenManager::Find()) tweens->Kill(dimTweenId());
  if (time > 0.0f) {
    // Starts from the current dim, so a replaced tween continues without a jump. The sky is
    // refreshed at each step because it depends on the dim just written.
    engine::Tweens::To([this] { return GlobalDim(); },
                       [this](float value) {
                         SetGlobalDim(value);
                         UpdateSky();
                       },
                       dim, time)
        .SetId(dimTweenId())
        .SetTarget(this);
  } else {
    SetGlobalDim(dim);
    UpdateSky();
  }
}

void EnvironmentController::WinDim(float time) { DimEnvironment(winDimAmount, time); }

void EnvironmentController::UpdateSky() {
  const engine::Color sky = skyColor();
  engine::RenderSystem::Current().settings.fogColor = sky;
  // The background takes the fog's colour, so distant objects fade into the sky without a visible
  // edge.
  if (const CameraController* follow = CameraController::Current()) {
    if (engine::Camera* cam = follow->cam.Get()) cam->backgroundColor = sky;
  }
}

float EnvironmentController::GlobalDim() const { return engine::Shader::GetGlobalFloat(engine::Shader::kGlobalDim); }

void EnvironmentController::SetGlobalDim(float dim) { engine::Shader::SetGlobalFloat(engine::Shader::kGlobalDim, dim); }

engine::Color EnvironmentController::normalSkyColor() const {
  return currentEnvironment ? currentEnvironment->skyColor : engine::Color::Cyan();
}

// With a dim of 0.35, a red of 1.0 and a dimmed red of 0.2 give 1.0 - 0.8 * 0.35 = 0.72.
engine::Color EnvironmentController::skyColor() const { return LerpColor(normalSkyColor(), dimSkyColor, GlobalDim()); }

void EnvironmentController::OnEnable() {
  engine::Shader::SetGlobalColor(engine::Shader::kGlobalDimColor, modelDimColor);
}

// The dim is global and would outlast this component, leaving the world dark; the tween's
// callbacks also capture `this`, so it has to be stopped here.
void EnvironmentController::OnDisable() { DimEnvironment(0.0f, 0.0f); }

void EnvironmentController::Describe(engine::FieldList<EnvironmentController>& f) {
  f.Add("winDimAmount", &EnvironmentController::winDimAmount)
      .Add("dimSkyColor", &EnvironmentController::dimSkyColor)
      .Add("modelDimColor", &EnvironmentController::modelDimColor);
}
