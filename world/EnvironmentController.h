#pragma once
// Applies the environment of the level being played: the world's gravity, the sky and fog colour of the
// map's theme, and the global dim the win animation darkens the world with. The dim reaches every scene
// material through the "_Global_Dim" / "_Global_DimColor" shader values, and the sky darkens with it.

#include <optional>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Subscription.h"
#include "engine/math/Types.h"
#include "engine/tween/TweenId.h"
#include "game/LevelType.h"
#include "toolkit/SingletonMono.h"
#include "world/EnvironmentEntry.h"

class EnvironmentConfig;
class LevelRoot;

class EnvironmentController : public QuorvinExtra::SingletonMono<EnvironmentController> {
 public:
  /// Dim level the win animation goes to (0..1).
  float winDimAmount = 0.35f;
  /// Sky colour at full dim.
  engine::Color dimSkyColor = engine::Color::Cyan();
  /// Colour dimmed models blend toward ("_Global_DimColor").
  engine::Color modelDimColor = engine::Color::Black();
  /// The entry of the level being played; empty before the first level start.
  std::optional<EnvironmentEntry> currentEnvironment;

  /// Level start: gravity by the active level's type, its theme's entry, ground colours and scenery, and no
  /// dim at once.
  void OnGameStart();
  /// Builds `entry`'s scenery template under the map's environment parent (the map itself without one),
  /// once per map: a map that already holds it keeps it. Null when there is none to build.
  static engine::GameObject* AddScenery(const EnvironmentEntry& entry, LevelRoot& root);
  /// Paints the map's ground and run-up lanes in `entry`'s colours (each one only when the entry sets it).
  /// Returns how many renderers it repainted.
  static int PaintGround(const EnvironmentEntry& entry, LevelRoot& root);
  /// Name of the object the scenery is built as.
  static constexpr const char* kSceneryName = "Scenery";
  /// Moves the global dim (0..1) to `dim` over `time` seconds (at once when time <= 0), replacing any
  /// dim still running.
  void DimEnvironment(float dim, float time);
  /// The win animation's dim (winDimAmount) over `time` seconds.
  void WinDim(float time);
  /// Sets the fog colour to the normal sky darkened toward dimSkyColor by the current dim.
  void UpdateSky();

  /// The current global dim, 0 (none) .. 1 (full).
  float GlobalDim() const;
  /// Sets the global dim (0..1) every scene material reads.
  void SetGlobalDim(float dim);
  /// The undimmed sky: the current environment's sky colour, or cyan without one.
  engine::Color normalSkyColor() const;
  /// The sky colour for the current dim.
  engine::Color skyColor() const;
  /// Identifier shared by every dim tween of this controller.
  engine::TweenId dimTweenId() const { return {this, "dim"}; }

  /// Gravity of a level type from `config` (the defaults when it is missing): (0, g, 0) in units/s².
  static engine::Vec3 GravityFor(const EnvironmentConfig* config, LevelType type);
  /// The environment entry of a level root's map theme; empty when it has no map.
  static std::optional<EnvironmentEntry> EntryOf(const EnvironmentConfig* config, const LevelRoot& root);

  /// Listens to the level starts and the win sequence's dim.
  void Awake() override;
  /// Stops listening.
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Designer fields: "winDimAmount", "dimSkyColor", "modelDimColor".
  static void Describe(engine::FieldList<EnvironmentController>& f);

 private:
  std::vector<engine::Subscription> subs_;
};
