/*
 * Builds tweens and forwards kill and query calls to the current engine's TweenManager. Each
 * factory takes a pooled slot through Make, fills in the kind's fields and returns a handle
 * holding only the key. No property is read at this point: TweenTimeline reads the start value
 * when the tween starts, so options set on the slot before then still count. Factories create the
 * manager on demand, while the kill and query functions only look for an existing one.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

double CheckedDuration(float duration) {
  // NaN fails this comparison as well, so it takes the warning path together with negative values.
  if (duration >= 0) return duration;
  Log::Warning("Tweens: duration " + std::to_string(duration) + " is not a duration; the tween ends at once");
  return 0;
}

// The reference stays valid while the pool grows, because the slots live in separately allocated
// chunks that do not move. The key is returned through the last parameter for the handle.
TweenCore& Make(TweenKind kind, float duration, TweenKey& key) {
  TweenManager& m = TweenManager::Current();
  key = m.Create(kind);
  TweenCore& c = *m.Resolve(key);
  c.duration = CheckedDuration(duration);
  return c;
}

Tween MakeTransform(TweenKind kind, Transform& t, const Vec4& end, float duration, uint8_t axisMask = 7) {
  TweenKey key;
  TweenCore& c = Make(kind, duration, key);
  c.transform = &t;
  // TweenTimeline looks the host up before it reads or writes values and drops the tween once that
  // object is gone, which guards the raw transform pointer. The target begins as the same id and
  // is what KillTarget matches.
  c.host = t.gameObject().id();
  c.target = c.host;
  c.end = end;
  c.axisMask = axisMask;
  return Tween(key);
}

// The other components stay 0 as mere fillers; the axis mask passed along with this vector keeps
// them from being written.
Vec4 Axis(int axis, float value) {
  Vec4 v(0);
  v[axis] = value;
  return v;
}

// The punch vector travels in the end field as an offset from the start, not as a destination. A
// vibrato of -3 becomes 0 and an elasticity of 1.5 becomes 1.
Tween Punch(TweenKind kind, Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
  Tween tw = MakeTransform(kind, t, Vec4(punch, 0), duration);
  TweenCore& c = *TweenManager::Current().Resolve(tw.key());
  c.vibrato = std::max(0, vibrato);
  c.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return tw;
}

}  // namespace

// Unlike MakeTransform, this sets no host or target, so whatever the two callbacks capture has to
// outlive the tween's last update.
Tween Tweens::To(FloatGetter getter, FloatSetter setter, float end, float duration) {
  BW_ASSERT(getter && setter, "Tweens::To needs a getter and a setter");
  TweenKey key;
  TweenCore& c = Make(TweenKind::Float, duration, key);
  c.access = FloatAccess{std::move(getter), std::move(setter)};
  c.end = Vec4(end, 0, 0, 0);
  return Tween(key);
}

Tween Tweens::To(Vec3Getter getter, Vec3Setter setter, const Vec3& end, float duration) {
  BW_ASSERT(getter && setter, "Tweens::To needs a getter and a setter");
  TweenKey key;
  TweenCore& c = Make(TweenKind::Vec3, duration, key);
  c.access = Vec3Access{std::move(getter), std::move(setter)};
  c.end = Vec4(end, 0);
  return Tween(key);
}

Tween Tweens::To(ColorGetter getter, ColorSetter setter, const Color& end, float duration) {
  BW_ASSERT(getter && setter, "Tweens::To needs a getter and a setter");
  TweenKey key;
  TweenCore& c = Make(TweenKind::Color, duration, key);
  c.access = ColorAccess{std::move(getter), std::move(setter)};
  c.end = Vec4(end.r, end.g, end.b, end.a);
  return Tween(key);
}

// Only the target alpha is stored, in end.x. The getter runs on every update, not just at the
// start, because the rest of the colour is written back with the new alpha.
Tween Tweens::Fade(ColorGetter getter, ColorSetter setter, float alpha, float duration) {
  BW_ASSERT(getter && setter, "Tweens::Fade needs a getter and a setter");
  TweenKey key;
  TweenCore& c = Make(TweenKind::Alpha, duration, key);
  c.access = ColorAccess{std::move(getter), std::move(setter)};
  c.end = Vec4(alpha, 0, 0, 0);
  return Tween(key);
}

Tween Tweens::Float(float from, float to, float duration, FloatSetter onValue) {
  BW_ASSERT(onValue, "Tweens::Float needs a callback for the value");
  TweenKey key;
  TweenCore& c = Make(TweenKind::FloatValue, duration, key);
  // The getter stays empty because the start is given; ReadStart takes it from c.start for this
  // kind. If the tween is made relative, the second value is the change: from 5 to 3 then ends at
  // 8.
  c.access = FloatAccess{{}, std::move(onValue)};
  c.start = Vec4(from, 0, 0, 0);
  c.end = Vec4(to, 0, 0, 0);
  return Tween(key);
}

Tween Tweens::Move(Transform& t, const Vec3& end, float duration) {
  return MakeTransform(TweenKind::Position, t, Vec4(end, 0), duration);
}
// The last argument is the axis bit, 1 << axis: 1 for x, 2 for y and 4 for z. It has to agree with
// the index given to Axis, or the tween would write a filler zero.
Tween Tweens::MoveX(Transform& t, float end, float duration) {
  return MakeTransform(TweenKind::Position, t, Axis(0, end), duration, 1);
}
Tween Tweens::MoveY(Transform& t, float end, float duration) {
  return MakeTransform(TweenKind::Position, t, Axis(1, end), duration, 2);
}
Tween Tweens::MoveZ(Transform& t, float end, float duration) {
  return MakeTransform(TweenKind::Position, t, Axis(2, end), duration, 4);
}

Tween Tweens::LocalMove(Transform& t, const Vec3& end, float duration) {
  return MakeTransform(TweenKind::LocalPosition, t, Vec4(end, 0), duration);
}
Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
  return MakeTransform(TweenKind::LocalPosition, t, Axis(0, end), duration, 1);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
  return MakeTransform(TweenKind::LocalPosition, t, Axis(1, end), duration, 2);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) {
  return MakeTransform(TweenKind::LocalPosition, t, Axis(2, end), duration, 4);
}

Tween Tweens::Rotate(Transform& t, const Vec3& end, float duration, RotateMode mode) {
  Tween tw = MakeTransform(TweenKind::Rotation, t, Vec4(end, 0), duration);
  // Setting the mode after creation is early enough, since it is first read when the tween starts.
  // From 0 to 270, Fast turns -90 degrees and FastBeyond360 turns the full 270.
  TweenManager::Current().Resolve(tw.key())->rotateMode = mode;
  return tw;
}

Tween Tweens::LocalRotate(Transform& t, const Vec3& end, float duration, RotateMode mode) {
  Tween tw = MakeTransform(TweenKind::LocalRotation, t, Vec4(end, 0), duration);
  TweenManager::Current().Resolve(tw.key())->rotateMode = mode;
  return tw;
}

// The end need not be of unit length, as ReadQuatStart normalizes it. There is no rotate mode: the
// turn takes the short way, at most 180 degrees.
Tween Tweens::RotateQuaternion(Transform& t, const Quat& end, float duration) {
  return MakeTransform(TweenKind::RotationQuat, t, Vec4(end.x, end.y, end.z, end.w), duration);
}

Tween Tweens::LocalRotateQuaternion(Transform& t, const Quat& end, float duration) {
  return MakeTransform(TweenKind::LocalRotationQuat, t, Vec4(end.x, end.y, end.z, end.w), duration);
}

Tween Tweens::Scale(Transform& t, const Vec3& end, float duration) {
  return MakeTransform(TweenKind::LocalScale, t, Vec4(end, 0), duration);
}

Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vec3(end), duration); }

Tween Tweens::PunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
  return Punch(TweenKind::PunchPosition, t, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
  return Punch(TweenKind::PunchScale, t, punch, duration, vibrato, elasticity);
}

// A sequence starts with zero duration and has no value of its own to read or write; TweenTimeline
// moves its items instead.
Sequence Tweens::NewSequence() {
  TweenKey key;
  Make(TweenKind::Sequence, 0, key);
  return Sequence(key);
}

int Tweens::Kill(const TweenId& id, bool complete) {
  // Find returns null when no tween was ever made, so a kill then reports 0 without creating a
  // manager.
  TweenManager* m = TweenManager::Find();
  return m ? m->Kill(id, complete) : 0;
}

int Tweens::KillTarget(const Object* target, bool complete) {
  TweenManager* m = TweenManager::Find();
  return m ? m->KillTarget(target, complete) : 0;
}

// Goes through the game object because that is the target MakeTransform records, not the transform
// itself.
int Tweens::KillTarget(const Transform& t, bool complete) { return KillTarget(&t.gameObject(), complete); }

int Tweens::KillAll(bool complete) {
  TweenManager* m = TweenManager::Find();
  return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const TweenId& id) {
  TweenManager* m = TweenManager::Find();
  return m && m->IsTweening(id);
}

bool Tweens::IsTweeningTarget(const Object* target) {
  TweenManager* m = TweenManager::Find();
  return m && m->IsTweeningTarget(target);
}

void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
  // Uses Current, so unlike the kill and query calls this creates the manager if there is none
  // yet.
  TweenManager::Current().ManualUpdate(deltaTime, unscaledDeltaTime);
}

}  // namespace engine
