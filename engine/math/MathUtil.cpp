#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine::math {
namespace {

// Below this |cos(x)| the Euler decomposition counts x as exactly ±90°. Float rotations built at the lock
// keep up to ~5e-7 of rounding noise there, which must not decide how y and z share the turn; dropping z
// inside the band costs at most ~3e-5 rad.
constexpr double kGimbalLimit = 1e-5;

// Wraps degrees into [0, 360) after the narrowing to float, which can round 359.9999999 up to 360.
float Wrap360(double degrees) {
  float f = static_cast<float>(std::fmod(degrees, 360.0));
  if (f < 0.0f) f += 360.0f;
  if (f >= 360.0f) f -= 360.0f;
  return f + 0.0f;  // turns -0 into +0
}

// Some unit vector perpendicular to the unit vector v; prefers turning about up, as a 180° turn of a forward
// direction usually should.
Vec3 AnyPerpendicular(const Vec3& v) {
  Vec3 axis = ProjectOnPlane(kUp, v);
  if (glm::dot(axis, axis) < kEpsilon) axis = ProjectOnPlane(kRight, v);
  return glm::normalize(axis);
}

}  // namespace

float Clamp01(float t) {
  // Written so that NaN comes out as 0: a callers' range promise holds even for garbage input.
  if (!(t > 0.0f)) return 0.0f;
  return t > 1.0f ? 1.0f : t;
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  // A tiny negative t rounds up to exactly length; the half-open promise wins over that last ulp.
  if (r >= length || r < 0.0f) return 0.0f;
  return r;
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = Repeat(t, length * 2.0f);
  return length - std::abs(r - length);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 diff = target - current;
  float distance = glm::length(diff);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + diff / distance * maxDistance;
}

float Angle(const Vec3& from, const Vec3& to) {
  if (glm::dot(from, from) < kEpsilon * kEpsilon || glm::dot(to, to) < kEpsilon * kEpsilon) return 0.0f;
  // atan2 keeps its precision near 0° and 180°, where acos of a dot product loses it.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float angle = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
  float lengthSq = glm::dot(planeNormal, planeNormal);
  if (lengthSq < kEpsilon * kEpsilon) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / lengthSq);
}

Quat FromEuler(const Vec3& eulerDegrees) {
  return AngleAxis(eulerDegrees.y, kUp) * AngleAxis(eulerDegrees.x, kRight) * AngleAxis(eulerDegrees.z, kForward);
}

Quat FromEuler(float x, float y, float z) { return FromEuler(Vec3(x, y, z)); }

Vec3 Euler(const Quat& q) {
  double w = q.w, x = q.x, y = q.y, z = q.z;
  double norm = std::sqrt(w * w + x * x + y * y + z * z);
  if (!(norm >= kEpsilon)) return Vec3(0.0f);  // zero or NaN: no rotation to read
  w /= norm, x /= norm, y /= norm, z /= norm;

  // The matrix entries of R = Ry(b) Rx(a) Rz(c) that the decomposition needs (row, column).
  double m00 = 1 - 2 * (y * y + z * z), m01 = 2 * (x * y - w * z), m02 = 2 * (x * z + w * y);
  double m12 = 2 * (y * z - w * x);
  double m20 = 2 * (x * z - w * y), m21 = 2 * (y * z + w * x), m22 = 1 - 2 * (x * x + y * y);

  // m12 = -sin(a), (m02, m22) = cos(a) * (sin(b), cos(b)). Taking cos(a) >= 0 picks a in [-90°, 90°].
  double cosA = std::hypot(m02, m22);
  double a = std::atan2(-m12, cosA);
  double b, c;
  if (cosA > kGimbalLimit) {
    b = std::atan2(m02, m22);
    // c comes from Ry(b)^T R = Rx(a) Rz(c) rather than from its own entries of R: near the lock b is
    // ill-conditioned, and taking c relative to the b actually chosen keeps the pair rebuilding R.
    double sb = std::sin(b), cb = std::cos(b);
    c = std::atan2(-(cb * m01 - sb * m21), cb * m00 - sb * m20);
  } else {
    // Gimbal lock: y and z turn about the same axis, so give the whole turn to y.
    c = 0.0;
    b = std::atan2(-m20, m00);
  }
  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return Vec3(Wrap360(a * kToDeg), Wrap360(b * kToDeg), Wrap360(c * kToDeg));
}

Quat AngleAxis(float angleDegrees, const Vec3& axis) {
  float lengthSq = glm::dot(axis, axis);
  if (lengthSq < kEpsilon * kEpsilon) return Quat(1, 0, 0, 0);
  return glm::angleAxis(angleDegrees * kDeg2Rad, axis / std::sqrt(lengthSq));
}

float Angle(const Quat& a, const Quat& b) {
  Quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  // |w| folds q and -q (the same rotation) together.
  return 2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)) * kRad2Deg;
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  if (glm::dot(from, from) < kEpsilon * kEpsilon || glm::dot(to, to) < kEpsilon * kEpsilon) return Quat(1, 0, 0, 0);
  Vec3 f = glm::normalize(from), t = glm::normalize(to);
  float d = glm::dot(f, t);
  if (d < -1.0f + kEpsilon) {
    Vec3 axis = AnyPerpendicular(f);
    return Quat(0, axis.x, axis.y, axis.z);
  }
  // The half-way quaternion (1 + cos, sin * axis) normalised: no trigonometry, stable away from 180°.
  Vec3 c = glm::cross(f, t);
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::dot(forward, forward) < kEpsilon * kEpsilon) return Quat(1, 0, 0, 0);
  Vec3 f = glm::normalize(forward);
  Vec3 right = glm::cross(up, f);
  if (glm::dot(right, right) < kEpsilon) {
    // No up to honour (parallel or zero): the smallest turn that points +z along forward.
    return FromToRotation(kForward, f);
  }
  right = glm::normalize(right);
  Vec3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(Mat3(right, trueUp, f)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  // glm::slerp takes the short way round and does not clamp, so a negative step turns away.
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace engine::math
