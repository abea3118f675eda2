#pragma once
// Making and controlling tweens: the one entry point game code and the other engine modules use.
//
//   Tweens::LocalMove(panel, Vec3(0), 0.2f).SetEase(Ease::OutCubic);
//   Tweens::To([this] { return group->alpha; }, [this](float a) { group->alpha = a; }, 1.0f, 0.3f).SetTarget(group);
//   Tweens::LocalRotate(t, Vec3(0, 0, 360), 1.0f).SetRelative();      // one full turn from wherever it is
//   Tweens::PunchScale(root, Vec3(0.2f), 0.5f, 7, 1.0f).SetId(root);
//   Tweens::Kill({this, "win"});                                      // before starting the next "win"
//
// Every tween starts on the next tween update of its timing (Normal by default), reads its start value
// when its delay is over, eases OutQuad unless told otherwise, and is killed when it completes. Transform
// tweens target the transform's game object: they stop quietly once it is destroyed. Getter/setter tweens
// should be given a target (SetTarget) when the setter touches an object that can die.

#include <functional>

#include "engine/math/Types.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Object;
class Transform;

class Tweens {
 public:
  using FloatGetter = std::function<float()>;
  using FloatSetter = std::function<void(float)>;
  using Vec3Getter = std::function<Vec3()>;
  using Vec3Setter = std::function<void(const Vec3&)>;
  using ColorGetter = std::function<Color()>;
  using ColorSetter = std::function<void(const Color&)>;

  /// A float from its getter's value to `end` over `duration` seconds.
  static Tween To(FloatGetter getter, FloatSetter setter, float end, float duration);
  /// A Vec3 from its getter's value to `end` over `duration` seconds.
  static Tween To(Vec3Getter getter, Vec3Setter setter, const Vec3& end, float duration);
  /// A colour (all four channels) from its getter's value to `end` over `duration` seconds.
  static Tween To(ColorGetter getter, ColorSetter setter, const Color& end, float duration);
  /// The alpha of anything with a colour getter/setter, to `alpha` (0..1) over `duration` seconds.
  static Tween Fade(ColorGetter getter, ColorSetter setter, float alpha, float duration);
  /// A float from `from` to `to` over `duration` seconds, handed to `onValue` on every update (no getter).
  static Tween Float(float from, float to, float duration, FloatSetter onValue);

  /// World position to `end`.
  static Tween Move(Transform& t, const Vec3& end, float duration);
  /// One component of the world position; the other two stay free for others to move.
  static Tween MoveX(Transform& t, float end, float duration);
  static Tween MoveY(Transform& t, float end, float duration);
  static Tween MoveZ(Transform& t, float end, float duration);
  /// Local position to `end`.
  static Tween LocalMove(Transform& t, const Vec3& end, float duration);
  /// One component of the local position.
  static Tween LocalMoveX(Transform& t, float end, float duration);
  static Tween LocalMoveY(Transform& t, float end, float duration);
  static Tween LocalMoveZ(Transform& t, float end, float duration);
  /// World rotation to Euler angles `end` (degrees).
  static Tween Rotate(Transform& t, const Vec3& end, float duration, RotateMode mode = RotateMode::Fast);
  /// Local rotation to Euler angles `end` (degrees).
  static Tween LocalRotate(Transform& t, const Vec3& end, float duration, RotateMode mode = RotateMode::Fast);
  /// World rotation to `end` the shortest way (at most half a turn).
  static Tween RotateQuaternion(Transform& t, const Quat& end, float duration);
  /// Local rotation to `end` the shortest way (at most half a turn).
  static Tween LocalRotateQuaternion(Transform& t, const Quat& end, float duration);
  /// Local scale to `end`.
  static Tween Scale(Transform& t, const Vec3& end, float duration);
  /// Local scale to `end` on all three axes.
  static Tween Scale(Transform& t, float end, float duration);
  /// Local position jolted by `punch` and swinging back `vibrato` times per second with decaying strength,
  /// ending exactly where it began. `elasticity` 0..1 scales the swings behind the start. Ignores SetEase.
  static Tween PunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
  /// Local scale punched like PunchPosition.
  static Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);

  /// An empty sequence to fill in this frame (Linear ease by default).
  static Sequence NewSequence();

  /// Kills the tweens and sequences with this id, completing them first when asked; returns how many.
  static int Kill(const TweenId& id, bool complete = false);
  /// Kills the tweens and sequences that target `target`; returns how many.
  static int KillTarget(const Object* target, bool complete = false);
  /// Kills the tweens of a transform (they target its game object); returns how many.
  static int KillTarget(const Transform& t, bool complete = false);
  /// Kills every tween; returns how many.
  static int KillAll(bool complete = false);
  /// True while a tween or sequence with this id is active.
  static bool IsTweening(const TweenId& id);
  /// True while a tween or sequence targets `target`.
  static bool IsTweeningTarget(const Object* target);
  /// Advances the tweens set to UpdateType::Manual (seconds of game time, and of real time for unscaled ones).
  static void ManualUpdate(float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine
