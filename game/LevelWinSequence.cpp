/*
 * Plays a level's win show as one tween sequence and then calls the caller's function.
 * DoWinAnimation measures the stack, lets winStarted listeners supply the camera, then queues a
 * pull-back, a push-in and a hold, with callbacks between them for poses, sounds and vibration.
 * The callbacks run later, so those that need the level hold a Ref to the root and quit when it is
 * gone. DoWinFireworks places its effect by the bounds measured at the start.
 */
#include "game/LevelWinSequence.h"

#include <algorithm>
#include <utility>

#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/LevelEvents.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"
#include "game/StackLocator.h"
#include "services/SoundController.h"
#include "services/VibrateController.h"
#include "toolkit/anim/ParticlesWrapper.h"

void LevelWinSequence::DoWinAnimation(std::function<void()> onComplete) {
  LevelStack& stack = root_.stack();
  if (StackLocator* locator = stack.stackLocator.Get()) locator->Show(false);
  engine::Bounds bounds;
  bool any = false;
  for (const auto& ref : stack.stackedCheerleaders) {
    const Cheerleader* c = ref.Get();
    const engine::SkinnedMeshRenderer* body = c ? c->skinMR.Get() : nullptr;
    if (!body || !body->isActiveAndEnabled()) continue;
    const engine::Bounds b = body->worldBounds();
    if (any) {
      bounds.Encapsulate(b);
    } else {
      // The first body replaces the default box instead of growing it, so the default box's own
      // place can't stretch the result. Missing or disabled bodies are left out.
      bounds = b;
      any = true;
    }
  }
  isWinAnimating = true;

  engine::Tweens::Kill(engine::TweenId(&root_, "win"));
  engine::Sequence seq = engine::Tweens::NewSequence();
  seq.SetId(engine::TweenId(&root_, "win"));

  const engine::Vec3 dir = glm::normalize(engine::Vec3(-1, -0.25f, 0));
  const engine::Vec3 focus = bounds.center + engine::Vec3(0, 0.35f, 0);
  // dir points from the camera to the stack, so subtracting it backs away. Normalized it is about
  // (-0.97, -0.24, 0), which puts far some 15.5 units along +x and 3.9 above the focus.
  const engine::Vec3 far = focus - 16.0f * dir;
  const engine::Vec3 nearPos = focus - 9.0f * dir;
  engine::Vec3 look = engine::math::Euler(engine::math::FromToRotation(engine::Vec3(0, 0, 1), dir));
  look.z = 0;
  constexpr float t1 = 0.75f;
  constexpr float t2 = 0.55f;

  // The camera's owner stops its own moves and may hand in its camera.
  LevelEvents::WinStage stage{engine::Camera::main()};
  LevelEvents::Of().winStarted.Invoke(root_, stage);
  // Read only after the event, since a listener may have replaced the camera. With none, plain
  // intervals below keep the same timing.
  engine::Camera* camera = stage.camera;
  engine::Ref<LevelRoot> self = &root_;

  seq.AppendCallback([self] {
    LevelRoot* root = self.Get();
    if (!root) return;
    Cheerleader* top = nullptr;
    for (const auto& ref : root->stack().stackedCheerleaders) {
      Cheerleader* c = ref.Get();
      if (c && (!top || c->transform().position().y > top->transform().position().y)) top = c;
    }
    if (top && top->rig) top->rig->poses().DoWinAnimA(t1);
    LevelEvents::Of().winDimmed.Invoke(t1);
    if (SoundController* s = SoundController::Current()) s->PlayWinDrumRoll();
  });
  if (camera) {
    seq.Append(engine::Tweens::Move(camera->transform(), far, t1).SetEase(engine::Ease::OutCubic));
    seq.Join(engine::Tweens::Rotate(camera->transform(), look, t1, engine::RotateMode::Fast)
                 .SetEase(engine::Ease::OutCubic));
  } else {
    seq.AppendInterval(t1);
  }
  seq.AppendCallback([self, bounds] {
    LevelRoot* root = self.Get();
    if (!root) return;
    root->win().DoWinFireworks(bounds);
    for (const auto& ref : root->stack().stackedCheerleaders) {
      if (Cheerleader* c = ref.Get(); c && c->rig) c->rig->poses().DoWinAnimB(t2);
    }
    if (SoundController* s = SoundController::Current()) {
      s->PlayWinFlip();
      s->PlayWinBoom();
    }
  });
  if (camera) {
    seq.Append(engine::Tweens::Move(camera->transform(), nearPos, t2).SetEase(engine::Ease::OutBack));
  } else {
    seq.AppendInterval(t2);
  }
  seq.AppendCallback([] {
    VibrateController::VibrateStack();
    if (SoundController* s = SoundController::Current()) s->PlayWinFinal();
  });
  seq.AppendInterval(1.5f);
  // Reached 0.75 + 0.55 + 1.5 = 2.8 seconds in. There is no root check here, so the passed
  // function must guard whatever it captures.
  seq.AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// Spawns the effect centred at the foot of the stack and ties a sound to each new particle:
// through the wrapper's emit hook when there is one, otherwise by polling the new-particle count
// every frame.
void LevelWinSequence::DoWinFireworks(const engine::Bounds& bounds) {
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || prefabs->winFX.empty()) return;
  engine::GameObject* fx = engine::Instantiate(prefabs->winFX, root_.fxParent.Get());
  if (!fx) return;
  const engine::Vec3 c = bounds.center;
  fx->transform().SetPosition(engine::Vec3(c.x, bounds.Min().y, c.z));
  engine::ParticleSystem* ps = fx->GetComponentInChildren<engine::ParticleSystem>();
  if (!ps) return;
  // One firework sound per particle, fading out over the first four seconds of the show.
  const float start = engine::Time::time() + ps->settings.startDelay;
  if (auto* wrapper = fx->GetComponent<QuorvinExtra::ParticlesWrapper>()) {
    wrapper->OnEmit([start](engine::ParticleSystem&, const engine::Particle&) {
      // One second after the start the volume is 0.75, and from four seconds on it is 0. The clamp
      // holds it at 1 until the start delay has passed.
      const float volume = 1 - std::clamp((engine::Time::time() - start) * 0.25f, 0.0f, 1.0f);
      if (SoundController* s = SoundController::Current()) s->PlayWinFirework(volume);
    });
    return;
  }
  engine::Ref<engine::ParticleSystem> psRef = ps;
  // The Ref and the start time are parameters, not captures: a coroutine copies its parameters
  // into its frame, while the lambda object is gone once this statement ends. The loop stops when
  // the particle system no longer exists.
  root_.StartRoutine([](engine::Ref<engine::ParticleSystem> p, float t0) -> engine::Routine {
    while (p) {
      const float volume = 1 - std::clamp((engine::Time::time() - t0) * 0.25f, 0.0f, 1.0f);
      SoundController* s = SoundController::Current();
      for (int i = 0; s && i < p->newParticleCount(); ++i) s->PlayWinFirework(volume);
      co_await engine::Wait::NextFrame();
    }
  }(psRef, start));
}
