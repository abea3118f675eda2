/*
 * Places the game camera relative to a followed cheerleader, transform or point. The GoTo
 * overloads feed Follow, which asks Framing for a position and angles and then either sets them at
 * once or starts a pair of tweens under one shared id. Each new follow kills the previous pair, so
 * one pair at most drives the camera. updateType is shared state that Follow reads while it
 * creates the tweens.
 */
#include "world/CameraController.h"

#include <algorithm>

#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/LevelEvents.h"
#include "game/LevelRoot.h"

void CameraController::Describe(engine::FieldList<CameraController>& f) {
  f.Add("uiCam", &CameraController::uiCam)
      .Add("cam", &CameraController::cam)
      .Add("smoothingCamera", &CameraController::smoothingCamera)
      .Add("anticipateTime", &CameraController::anticipateTime)
      .Add("angle", &CameraController::angle)
      .Add("orientation", &CameraController::orientation)
      .Add("offset", &CameraController::offset)
      .Add("stayBehind", &CameraController::stayBehind)
      .Add("standExtraAngle", &CameraController::standExtraAngle)
      .Add("standExtraOrientation", &CameraController::standExtraOrientation)
      .Add("standExtraOffset", &CameraController::standExtraOffset)
      .Add("shoppingAngle", &CameraController::shoppingAngle)
      .Add("shoppingOrientation", &CameraController::shoppingOrientation)
      .Add("shoppingOffset", &CameraController::shoppingOffset);
}

void CameraController::Awake() {
  SingletonMono::Awake();
  if (!cam) cam = gameObject().GetComponent<engine::Camera>();
  subs_.push_back(engine::Subscribe(&LevelEvents::cheerFramed,
                                    [this](Cheerleader& cheer, bool instant) { GoTo(cheer, instant); }));
  // Stops the follow tweens before handing the camera to the win stage, so they do not pull
  // against whatever moves it there.
  subs_.push_back(engine::Subscribe(&LevelEvents::winStarted, [this](LevelRoot&, LevelEvents::WinStage& stage) {
    ClearTweens();
    if (cam) stage.camera = cam.Get();
  }));
}

void CameraController::OnDestroy() {
  subs_.clear();
  SingletonMono::OnDestroy();
}

// Without a game controller this is false, so the play framing applies.
bool CameraController::shopping() const {
  const GameController* gc = GameController::Current();
  return gc && gc->shop().isShopping();
}

void CameraController::GoTo(const Cheerleader& cheer, bool instant) {
  const engine::UpdateType saved = updateType;
  const CheerRig::State state = cheer.rigState();
  const bool flying = state == CheerRig::State::Flipping;
  // Changed only for the length of this call: Follow passes it to the tweens it creates, and the
  // saved value returns afterwards. Flipping and fallen cheerleaders are followed in the fixed
  // update.
  if (flying || state == CheerRig::State::Fallen) updateType = engine::UpdateType::Fixed;
  const bool held = cheer.rig && cheer.rig->isTrackObjectControlling();
  engine::Vec3 p = cheer.positionForCamera();
  // An instant cut aims at the present position, since no smoothing delay has to be made up for.
  if (!instant) p += LookAhead(cheer.velocityForCamera(), flying && !held, anticipateTime);
  Follow(p, cheer.transform().forward(), instant);
  updateType = saved;
}

void CameraController::GoTo(const engine::Transform& t, bool instant) { Follow(t.position(), t.forward(), instant); }

void CameraController::GoTo(const engine::Vec3& pos, const engine::Vec3& forw, bool instant) {
  Follow(pos, forw, instant);
}

// Sideways speed is ignored. In free flight the vertical part is biased downwards: v.y = 10 gives
// 2 - 6 = -4, and any fall is held at -6. With an anticipate time of 0.5 those shift the aim by -2
// and -3, and the shift never goes below -4.
engine::Vec3 CameraController::LookAhead(const engine::Vec3& v, bool flyingFree, float anticipate) {
  const float vy = flyingFree ? std::max(v.y * 0.2f - 6, -6.0f) : 0.0f;
  return {0, std::max(vy * anticipate, -4.0f), v.z * anticipate};
}

// The extra factor e blends the standing extras in linearly: 0 leaves the base framing, 1 adds
// them in full. Shop values replace the whole sum, so e has no effect there.
void CameraController::Framing(const engine::Vec3& position, const engine::Vec3& forward, float e, bool shop,
                               engine::Vec3& target, engine::Vec3& euler) const {
  const float yaw0 = shop ? shoppingOrientation : orientation + e * standExtraOrientation;
  engine::Quat q = engine::math::AngleAxis(yaw0, engine::Vec3(0, 1, 0));
  if (stayBehind) q = q * engine::math::FromToRotation(engine::Vec3(0, 0, 1), forward);
  const float pitch = shop ? shoppingAngle : angle + e * standExtraAngle;
  // Takes only the yaw from q and sets roll to 0, so a tilted forward direction cannot roll the
  // view. The offset below still turns by the whole of q.
  euler = engine::Vec3(pitch, engine::math::Euler(q).y, 0);
  const engine::Vec3 o = shop ? shoppingOffset : offset + e * standExtraOffset;
  target = position + q * o;
}

void CameraController::Follow(const engine::Vec3& position, const engine::Vec3& forward, bool instant) {
  engine::Camera* camera = cam.Get();
  if (!camera) return;
  const LevelRoot* root = GameController::ActiveRoot();
  // No active level means no standing extras.
  const float e = root ? root->GetCurrentCameraExtraFactor() : 0.0f;
  engine::Vec3 target, euler;
  Framing(position, forward, e, shopping(), target, euler);

  engine::Transform& t = camera->transform();
  // Comes before the instant branch as well, or a tween still running would drag the camera away
  // from the position just set.
  engine::Tweens::Kill(followId());
  if (instant) {
    t.SetPosition(target);
    t.SetRotation(engine::math::FromEuler(euler));
    return;
  }
  engine::Tweens::Move(t, target, smoothingCamera).SetUpdate(updateType).SetId(followId());
  // The turn takes a fifth longer than the move, so with a smoothing of 0.5 seconds it settles at
  // 0.6.
  engine::Tweens::Rotate(t, euler, smoothingCamera * 1.2f, engine::RotateMode::Fast)
      .SetUpdate(updateType)
      .SetId(followId());
}

// Pairing the camera with a name limits Kill to the follow tweens and leaves other tweens on the
// same camera running.
engine::TweenId CameraController::followId() const { return {cam.Get(), "follow"}; }

void CameraController::ClearTweens() { engine::Tweens::Kill(followId()); }

// Uses the camera's yaw alone, so its pitch does not tilt the result out of the ground plane.
// Screen up becomes world +z at yaw 0 and +x after a quarter turn; without a camera the yaw counts
// as 0.
engine::Vec3 CameraController::ConvertInputDirection(const engine::Vec2& screenDir) const {
  const engine::Camera* camera = cam.Get();
  const float yaw = camera ? engine::math::Euler(camera->transform().rotation()).y : 0.0f;
  return engine::math::AngleAxis(yaw, engine::Vec3(0, 1, 0)) * engine::Vec3(screenDir.x, 0, screenDir.y);
}
