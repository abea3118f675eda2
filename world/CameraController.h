#pragma once
// The game camera: follows the current cheerleader from behind and above, looking ahead along her
// velocity while she flies, blending in the stand framing while she waits at the start of the run, and a
// shop framing while the shop is open. Each call glides the camera with short tweens that the next call
// replaces, so the camera keeps chasing a target a quarter second ahead of it.

#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Types.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"
#include "toolkit/SingletonMono.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class Cheerleader;

class CameraController : public QuorvinExtra::SingletonMono<CameraController> {
 public:
  /// Designer-set; nothing reads it.
  engine::Ref<engine::Camera> uiCam;
  /// The game camera that is moved.
  engine::Ref<engine::Camera> cam;
  /// Seconds of the move tween; the rotation tween lasts 1.2 times as long.
  float smoothingCamera = 0.25f;
  /// Seconds of velocity look-ahead.
  float anticipateTime = 0.25f;
  /// Pitch (degrees).
  float angle = 0;
  /// Yaw relative to the followed direction (degrees).
  float orientation = 0;
  /// Camera position relative to the followed point, in the yawed frame.
  engine::Vec3 offset{0};
  /// Also turn the yaw with the followed object's forward.
  bool stayBehind = false;
  /// When the follow tweens advance.
  engine::UpdateType updateType = engine::UpdateType::Fixed;
  /// Added, scaled by the level's camera extra factor, while she stands at the start.
  float standExtraAngle = 0;
  float standExtraOrientation = 0;
  engine::Vec3 standExtraOffset{0};
  /// The framing while the shop is open.
  float shoppingAngle = 0;
  float shoppingOrientation = 0;
  engine::Vec3 shoppingOffset{0};

  /// Follows a cheerleader (every frame from the level root; instant for the first one of a level).
  void GoTo(const Cheerleader& cheer, bool instant);
  /// Follows a transform's position and forward.
  void GoTo(const engine::Transform& t, bool instant);
  /// Follows a point looking along a direction.
  void GoTo(const engine::Vec3& pos, const engine::Vec3& forw, bool instant);
  /// Stops the follow tweens (the win animation takes the camera over).
  void ClearTweens();
  /// A screen direction turned into the world by the camera's yaw (x right, y forward).
  engine::Vec3 ConvertInputDirection(const engine::Vec2& screenDir) const;
  /// The look-ahead added to a followed cheerleader's point: her velocity (`v`, x ignored) times
  /// `anticipate` seconds along z, and downwards while she flies free (never more than 4 below).
  static engine::Vec3 LookAhead(const engine::Vec3& v, bool flyingFree, float anticipate);
  /// Where the camera stands and how it turns (Euler degrees) to frame `position` looking along `forward`,
  /// with the stand framing blended in by `extra` (0..1) and the shop framing while `shop`.
  void Framing(const engine::Vec3& position, const engine::Vec3& forward, float extra, bool shop,
               engine::Vec3& cameraPosition, engine::Vec3& cameraEuler) const;
  /// Identifier of the follow tweens.
  engine::TweenId followId() const;

  /// Frames the cheerleader the level asks for, and hands its camera to the win sequence.
  void Awake() override;
  /// Stops listening.
  void OnDestroy() override;

  static void Describe(engine::FieldList<CameraController>& f);

 private:
  void Follow(const engine::Vec3& position, const engine::Vec3& forward, bool instant);
  bool shopping() const;

  std::vector<engine::Subscription> subs_;
};
