#pragma once
// The timing gauge on the ground under the current cheerleader: a running ring grows from the inner size
// to the outer size and back while its colour runs through a gradient; the moment of the player's tap
// becomes a tap value in [0, 1] for the jump grading. A short grace time after the run still takes a tap,
// worth less. It follows the current cheerleader and hides while no run shows it.

#include <functional>
#include <memory>
#include <optional>

#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleCurves.h"
#include "engine/routine/Routine.h"
#include "game/LevelObject.h"
#include "toolkit/RangeFloat.h"

class JumpRing : public LevelObject {
 public:
  /// The ring's visuals, shown and hidden as a whole.
  engine::Ref<engine::GameObject> baseObj;
  engine::Ref<engine::MeshRenderer> outerRing;
  engine::Ref<engine::MeshRenderer> innerRing;
  /// a: the inner size, b: the outer size (diameters in metres).
  QuorvinExtra::RangeFloat ringSizes{1.0f, 2.0f};
  engine::Ref<engine::MeshRenderer> runningRing;
  /// Optional outline drawn 4 % larger than the running ring.
  engine::Ref<engine::MeshRenderer> runningRingStroke;
  /// The running ring's colour along the run.
  engine::ParticleGradient runningGradient;
  /// The running ring's colour once the run has passed its end.
  engine::Color passedColor = engine::Color::Red();
  /// Added to the followed position, to keep the ring just above the ground.
  engine::Vec3 positionOffset{0, 0.001f, 0};
  /// Replaces the default size curve: its x is the size fraction at a run ratio.
  std::function<engine::Vec2(float)> mappingFunc;
  /// While the tutorial runs: the ratio the ring should stop just past until the player taps (none: no stop).
  std::function<std::optional<float>()> tutorialRingValue;

  /// -1 while no tap was taken in the current run, else the tap value.
  float tapped() const { return tapped_; }
  /// The ratio last drawn.
  float runningRatio() const { return runningRatio_; }
  /// Whether baseObj shows.
  bool active() const { return active_; }
  /// A run is in progress.
  bool running() const { return running_; }

  /// Starts a run: after `delay` the ring shows (beginTap is called), runs `duration` seconds and then
  /// waits up to `extra` seconds more for a late tap; checkTap is polled once a frame. During a run it logs
  /// "ring already running" and returns the running run's handle.
  engine::RoutineHandle Begin(float delay, float duration, float extra, std::function<void()> beginTap,
                              std::function<bool()> checkTap);
  void SetMappingFunction(std::function<engine::Vec2(float)> func) { mappingFunc = std::move(func); }
  /// Draws the running ring for ratio r.
  void SetRunning(float r);
  /// Shows or hides baseObj.
  void Show(bool b);
  /// Designer preview: the outer and inner rings at their sizes, the running ring at half its run.
  void Setup();

  void Start() override { Show(false); }
  void Update() override;
  /// Deactivation stops a run: the ring is idle again.
  void OnDisable() override;

  static void Describe(engine::FieldList<JumpRing>& f);

 private:
  engine::Routine Run(float delay, float duration, float extra, std::function<void()> beginTap,
                      std::function<bool()> checkTap);
  static void SetSize(engine::MeshRenderer* r, float size);
  void SetColor(const engine::Color& c);

  float tapped_ = -1;
  float runningRatio_ = 0;
  bool active_ = true;
  bool running_ = false;
  engine::RoutineHandle runRoutine_;
  std::shared_ptr<engine::Material> ownMaterial_;
};
