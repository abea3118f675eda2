/*
 * Times a single tap per run: Begin starts the Run coroutine, which turns elapsed time into a
 * ratio, draws it through SetRunning and polls checkTap, leaving the result in tapped_. running_
 * blocks a second run until Run reaches its end or OnDisable clears it. Update works apart from
 * all this and follows the current cheerleader even when no run is on.
 */
#include "objects/JumpRing.h"

#include <algorithm>
#include <memory>

#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "services/VibrateController.h"

void JumpRing::Describe(engine::FieldList<JumpRing>& f) {
  f.Add("baseObj", &JumpRing::baseObj)
      .Add("outerRing", &JumpRing::outerRing)
      .Add("innerRing", &JumpRing::innerRing)
      .Add("ringSizes", &JumpRing::ringSizes)
      .Add("runningRing", &JumpRing::runningRing)
      .Add("runningRingStroke", &JumpRing::runningRingStroke)
      .Add("runningGradient", &JumpRing::runningGradient)
      .Add("passedColor", &JumpRing::passedColor)
      .Add("positionOffset", &JumpRing::positionOffset);
}

void JumpRing::Show(bool b) {
  active_ = b;
  if (engine::GameObject* base = baseObj.Get()) base->SetActive(b);
}

void JumpRing::SetSize(engine::MeshRenderer* r, float size) {
  if (!r) return;
  const engine::Vec3 s = r->transform().localScale();
  r->transform().SetLocalScale(engine::Vec3(size, s.y, size));
}

void JumpRing::SetColor(const engine::Color& c) {
  engine::MeshRenderer* r = runningRing.Get();
  if (!r) return;
  // The running ring changes colour on its own: it gets a material of its own on the first change.
  if (!r->material || r->material != ownMaterial_) {
    // The null test matters on a first call without a material: both pointers are then null and
    // compare equal, and ownMaterial_ would still be null at the colour write below.
    ownMaterial_ = r->material ? std::make_shared<engine::Material>(*r->material)
                               : std::make_shared<engine::Material>(engine::Color::White(), "JumpRingRunning");
    r->material = ownMaterial_;
  }
  ownMaterial_->color = c;
}

void JumpRing::SetRunning(float r) {
  runningRatio_ = r;
  engine::MeshRenderer* ring = runningRing.Get();
  if (!ring) return;
  float p = engine::math::PingPong(std::clamp(r, 0.0f, 1.0f), 0.5f);
  // By default the size peaks at half the run: with sizes 1 to 2, r = 0.25 and r = 0.75 both give
  // p = 0.5 and size 1.5. mappingFunc gets r unclamped, so it must also handle the 1.1 of the
  // grace time.
  p = mappingFunc ? mappingFunc(r).x : 2 * p;
  const float size = ringSizes.a + (ringSizes.b - ringSizes.a) * p;
  SetSize(ring, size);
  SetColor(r > 1 ? passedColor : runningGradient.Evaluate(r));
  SetSize(runningRingStroke.Get(), size * 1.04f);
}

void JumpRing::Setup() {
  SetSize(outerRing.Get(), ringSizes.b);
  SetSize(innerRing.Get(), ringSizes.a * 1.25f);
  SetRunning(0.5f);
}

engine::RoutineHandle JumpRing::Begin(float delay, float duration, float extra, std::function<void()> beginTap,
                                      std::function<bool()> checkTap) {
  if (running_) {
    engine::Log::Info("ring already running");
    return runRoutine_;
  }
  running_ = true;
  runRoutine_ = StartRoutine(Run(delay, duration, extra, std::move(beginTap), std::move(checkTap)));
  return runRoutine_;
}

engine::Routine JumpRing::Run(float delay, float duration, float extra, std::function<void()> beginTap,
                              std::function<bool()> checkTap) {
  tapped_ = -1;
  if (delay > 0) {
    Show(false);
    co_await engine::Wait::Seconds(delay);
  }
  if (beginTap) beginTap();
  Show(true);
  auto tap = [&checkTap] { return checkTap && checkTap(); };

  float t = 0;
  // A tap freezes the drawn ring but does not shorten the run: the loop still waits out the
  // duration. Steps are capped at the time left, so a long frame cannot skip ratio 1.
  while (t <= duration) {
    if (tapped_ < 0) {
      SetRunning(duration > 0 ? t / duration : 1.0f);
      if (tap()) {
        VibrateController::VibrateTapJump();
        tapped_ = duration > 0 ? t / duration : 1.0f;
      }
    }
    if (t >= duration) break;
    co_await engine::Wait::NextFrame();
    t += std::min(engine::Time::deltaTime(), duration - t);
    if (tapped_ < 0 && tutorialRingValue) {
      // Holds the time until the tap comes: a value of 0.5 with a duration of 2 stops t at 1.002 -
      // 0.001 = 1.001, a ratio of 0.5005.
      if (std::optional<float> v = tutorialRingValue()) t = std::min(t, duration * *v * 1.001f);
    }
  }

  if (tapped_ < 0) {
    float te = 0;
    while (te <= extra) {
      float worth;
      if (te <= 0.1f) {
        SetRunning(1.0f);
        worth = 0.95f;
      } else {
        SetRunning(1.1f);
        // With extra = 0.4, a tap at 0.05 is worth 0.95, at 0.15 it is 0.75 and at 0.3 it is 0.5.
        // Unlike a tap in time, a late one ends the run at once.
        worth = te < extra * 0.5f ? 0.75f : 0.5f;
      }
      if (tap()) {
        VibrateController::VibrateTapJump();
        tapped_ = worth;
        break;
      }
      if (te >= extra) break;
      co_await engine::Wait::NextFrame();
      te += std::min(engine::Time::deltaTime(), extra - te);
    }
  }
  Show(false);
  running_ = false;
  runRoutine_ = {};
}

void JumpRing::Update() {
  const LevelRoot* root = levelRoot.Get();
  const Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  if (!cheer || !cheer->rig) return;
  engine::Vec3 p = cheer->rig->GetPositionForCamera();
  p.y = 0;
  const LevelMap* map = root->map.Get();
  p += engine::Vec3(0, map ? map->localStart.y : 0.0f, 0) + positionOffset;
  // A new 0.1 s move starts every frame, so the previous one is killed first; otherwise several
  // would pull at the same transform.
  engine::Tweens::KillTarget(transform());
  engine::Tweens::Move(transform(), p, 0.1f);
}

void JumpRing::OnDisable() {
  // Without this reset an interrupted run would leave running_ set, and Begin would turn down
  // every later run.
  running_ = false;
  runRoutine_ = {};
}
