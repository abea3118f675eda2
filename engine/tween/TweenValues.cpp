/*
 * Works out and writes the values of a running tween, branching on its kind. ReadStart stores a
 * start and a change in the TweenCore, and Apply later combines them with the loop count and the
 * eased progress, then writes through the transform or the stored setter. TweenTimeline calls
 * ReadStart when the delay is over, so Apply can rely on both fields. Punches are the exception:
 * their change stays zero and the swing is computed from the end field.
 */
#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/PunchPath.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

Vec3 Xyz(const Vec4& v) { return Vec3(v); }
// The Quat constructor takes w first while the Vec4 keeps it last, so the identity is stored as
// (0, 0, 0, 1).
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// Whole turns drop out of incremental rotations, so an endless spinner keeps full float precision.
float WrapTurns(double degrees) { return static_cast<float>(std::fmod(degrees, 360.0)); }

// Punches read the local position or scale, the same property SetVec3 writes for them. Kinds
// without a Vec3 value give zero.
Vec3 CurrentVec3(const TweenCore& c) {
  switch (c.kind) {
    case TweenKind::Position: return c.transform->position();
    case TweenKind::LocalPosition:
    case TweenKind::PunchPosition: return c.transform->localPosition();
    case TweenKind::LocalScale:
    case TweenKind::PunchScale: return c.transform->localScale();
    case TweenKind::Vec3: return std::get<Vec3Access>(c.access).get();
    default: return Vec3(0);
  }
}

void SetVec3(TweenCore& c, const Vec3& v) {
  switch (c.kind) {
    case TweenKind::Position: c.transform->SetPosition(v); break;
    case TweenKind::LocalPosition:
    case TweenKind::PunchPosition: c.transform->SetLocalPosition(v); break;
    case TweenKind::LocalScale:
    case TweenKind::PunchScale: c.transform->SetLocalScale(v); break;
    case TweenKind::Vec3: std::get<Vec3Access>(c.access).set(v); break;
    default: break;
  }
}

// Keeps the components a single-axis tween does not own at their live values.
Vec3 Masked(const TweenCore& c, Vec3 v) {
  // 7 has all three axis bits set, so a full tween skips the extra read of the live value.
  if (c.axisMask == 7) return v;
  Vec3 live = CurrentVec3(c);
  for (int i = 0; i < 3; ++i) {
    // With mask 2 only y comes from the tween; x and z are read again on each write, which lets a
    // MoveX and a MoveY run on one transform together.
    if (!(c.axisMask & (1u << i))) v[i] = live[i];
  }
  return v;
}

void ReadEulerStart(TweenCore& c, const Vec3& start) {
  c.start = Vec4(start, 0);
  Vec3 end = Xyz(c.end);
  Vec3 change;
  // Relative is tested first, so a relative end of 270 turns 270 degrees even in Fast mode.
  if (c.relative || c.rotateMode == RotateMode::FastBeyond360) {
    change = c.relative ? end : end - start;
  } else {
    // From 350 to 10 this gives +20, where a plain difference would give -340.
    for (int i = 0; i < 3; ++i) change[i] = math::DeltaAngle(start[i], end[i]);
  }
  c.change = Vec4(change, 0);
}

// Stores the turn as an axis in change.xyz and an angle in degrees in change.w, the form Apply
// scales by progress.
void ReadQuatStart(TweenCore& c, const Quat& start) {
  c.start = FromQuat(start);
  Quat end = glm::normalize(ToQuat(c.end));
  // The delta satisfies delta * start == end, so Apply has to multiply it on the left of the
  // start.
  Quat delta = c.relative ? end : end * glm::inverse(start);
  // A quaternion and its negation are the same rotation. With w = -0.5 the angle would be 240
  // degrees; negated it is 120 about the opposite axis. Relative turns are shortened in the same
  // way.
  if (delta.w < 0) delta = -delta;  // the short way round
  // Rounding can push w slightly past 1, where acos returns NaN.
  float w = std::clamp(delta.w, -1.0f, 1.0f);
  float angle = 2.0f * std::acos(w) * math::kRad2Deg;
  float sinHalf = std::sqrt(std::max(0.0f, 1.0f - w * w));
  // For almost no turn the vector part is too short to divide by, so an arbitrary unit axis stands
  // in and the angle is set to 0 below.
  Vec3 axis = sinHalf > 1e-6f ? Vec3(delta.x, delta.y, delta.z) / sinHalf : Vec3(0, 1, 0);
  if (sinHalf <= 1e-6f) angle = 0;
  c.change = Vec4(axis, angle);
}

// math::FromEuler for the hot path: the axes are fixed unit vectors, so the three half-angle quaternions
// compose directly (same order: z first, then x, then y).
Quat EulerToQuat(const Vec3& degrees) {
  const Vec3 half = degrees * (0.5f * math::kDeg2Rad);
  const float sx = std::sin(half.x), cx = std::cos(half.x);
  const float sy = std::sin(half.y), cy = std::cos(half.y);
  const float sz = std::sin(half.z), cz = std::cos(half.z);
  const Quat qy(cy, 0, sy, 0), qx(cx, sx, 0, 0), qz(cz, 0, 0, sz);
  return qy * qx * qz;
}

// The result is not clamped here: a custom ease returning 1.2 carries the value a fifth of the
// change past the end.
float Eased(const TweenCore& c, float t) { return c.hasCustomEase ? c.customEase(t) : EvaluateEase(c.ease, t); }

}  // namespace

void TweenValues::ReadStart(TweenCore& c) {
  auto fromScalar = [&c](float s) {
    c.start = Vec4(s, 0, 0, 0);
    c.change = Vec4(c.relative ? c.end.x : c.end.x - s, 0, 0, 0);
  };
  auto fromVec3 = [&c](const Vec3& s) {
    c.start = Vec4(s, 0);
    Vec3 change = c.relative ? Xyz(c.end) : Xyz(c.end) - s;
    for (int i = 0; i < 3; ++i) {
      // Axis leaves 0 in the components a single-axis tween does not own, so the difference there
      // would point towards zero instead of meaning no change.
      if (!(c.axisMask & (1u << i))) change[i] = 0;
    }
    c.change = Vec4(change, 0);
  };
  switch (c.kind) {
    case TweenKind::Float: fromScalar(std::get<FloatAccess>(c.access).get()); break;
    // Tweens::Float has already put the start in c.start.x and leaves the getter empty, so it must
    // not be called here.
    case TweenKind::FloatValue: fromScalar(c.start.x); break;
    case TweenKind::Alpha: fromScalar(std::get<ColorAccess>(c.access).get().a); break;
    case TweenKind::Color: {
      Color s = std::get<ColorAccess>(c.access).get();
      c.start = Vec4(s.r, s.g, s.b, s.a);
      c.change = c.relative ? c.end : c.end - c.start;
      break;
    }
    case TweenKind::Vec3:
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::LocalScale: fromVec3(CurrentVec3(c)); break;
    case TweenKind::Rotation: ReadEulerStart(c, c.transform->eulerAngles()); break;
    case TweenKind::LocalRotation: ReadEulerStart(c, c.transform->localEulerAngles()); break;
    case TweenKind::RotationQuat: ReadQuatStart(c, c.transform->rotation()); break;
    case TweenKind::LocalRotationQuat: ReadQuatStart(c, c.transform->localRotation()); break;
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
      c.start = Vec4(CurrentVec3(c), 0);
      c.change = Vec4(0);  // a punch ends where it began, so incremental loops add nothing
      break;
    case TweenKind::Sequence: break;
  }
}

void TweenValues::Apply(TweenCore& c, double loopsAdded, float t) {
  switch (c.kind) {
    case TweenKind::Float:
    case TweenKind::FloatValue: {
      // Start 2, change 3, one added loop and an eased progress of 0.5 give k = 1.5 and a value of
      // 6.5.
      float k = static_cast<float>(loopsAdded) + Eased(c, t);
      std::get<FloatAccess>(c.access).set(c.start.x + c.change.x * k);
      break;
    }
    case TweenKind::Alpha: {
      auto& a = std::get<ColorAccess>(c.access);
      // The colour is read afresh on each write, so changes made elsewhere to red, green and blue
      // survive a fade.
      Color col = a.get();
      col.a = c.start.x + c.change.x * (static_cast<float>(loopsAdded) + Eased(c, t));
      a.set(col);
      break;
    }
    case TweenKind::Color: {
      Vec4 v = c.start + c.change * (static_cast<float>(loopsAdded) + Eased(c, t));
      std::get<ColorAccess>(c.access).set(Color(v.r, v.g, v.b, v.a));
      break;
    }
    case TweenKind::Vec3:
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::LocalScale: {
      Vec3 v = Xyz(c.start) + Xyz(c.change) * (static_cast<float>(loopsAdded) + Eased(c, t));
      SetVec3(c, Masked(c, v));
      break;
    }
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      Vec3 e = Xyz(c.start) + Xyz(c.change) * Eased(c, t);
      if (loopsAdded != 0) {
        // Multiplied in double and wrapped before narrowing: a change of 90 over 5 added loops is
        // 450 degrees and adds 90.
        for (int i = 0; i < 3; ++i) e[i] += WrapTurns(static_cast<double>(c.change[i]) * loopsAdded);
      }
      Quat q = EulerToQuat(e);
      if (c.kind == TweenKind::Rotation) {
        c.transform->SetRotation(q);
      } else {
        c.transform->SetLocalRotation(q);
      }
      break;
    }
    case TweenKind::RotationQuat:
    case TweenKind::LocalRotationQuat: {
      // Here the eased part is wrapped too: a change of 100 with 4 added loops and an eased 0.5 is
      // 450 degrees, written as 90.
      float angle = WrapTurns(static_cast<double>(c.change.w) * (loopsAdded + Eased(c, t)));
      Quat q = math::AngleAxis(angle, Xyz(c.change)) * ToQuat(c.start);
      if (c.kind == TweenKind::RotationQuat) {
        c.transform->SetRotation(q);
      } else {
        c.transform->SetLocalRotation(q);
      }
      break;
    }
    // The added loops are ignored, and the offset is computed from the raw progress on top of the
    // start read once.
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
      // Punches keep their own OutQuad swings; the tween's ease does not apply.
      SetVec3(c,
              Xyz(c.start) + PunchPath::Offset(Xyz(c.end), c.vibrato, c.elasticity, static_cast<float>(c.duration), t));
      break;
    case TweenKind::Sequence: break;
  }
}

}  // namespace engine
