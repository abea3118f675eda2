#pragma once
// Rotation and scalar helpers in the engine's frame convention (left-handed, degrees, Euler order z, x, y:
// R = Ry * Rx * Rz). A forward flip is a positive rotation about +x: the nose (+z) goes down (-y).

#include "engine/math/Types.h"

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Clamps t to [0, 1].
float Clamp01(float t);
/// a + (b - a) * clamp01(t).
float Lerp(float a, float b, float t);
/// a + (b - a) * t, t unclamped.
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// t wrapped into [0, length) (floating-point modulo that is positive for negative t); 0 when length <= 0.
float Repeat(float t, float length);
/// t bounced back and forth between 0 and length; 0 when length <= 0.
float PingPong(float t, float length);
/// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Vector lerp with t clamped to [0, 1].
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
/// Moves a point towards target by at most maxDistance.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);

/// Unsigned angle between two vectors in degrees [0, 180]; 0 if either is (near) zero.
float Angle(const Vec3& from, const Vec3& to);
/// Angle from `from` to `to` in degrees (-180, 180], signed by the side of `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
/// Projects v on the plane with the given normal.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat FromEuler(const Vec3& eulerDegrees);
/// Rotation from Euler angles in degrees (x, y, z arguments).
Quat FromEuler(float x, float y, float z);
/// Euler angles in degrees of a rotation, each in [0, 360), such that FromEuler(Euler(q)) == q.
Vec3 Euler(const Quat& q);
/// Rotation of `angleDegrees` about `axis` (any length, non-zero).
Quat AngleAxis(float angleDegrees, const Vec3& axis);
/// Angle in degrees [0, 180] between two rotations.
float Angle(const Quat& a, const Quat& b);
/// Rotation that turns direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Rotation whose +z looks along `forward` and whose +y is as close to `up` as possible.
/// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Spherical interpolation with t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Rotates from towards to by at most maxDegrees (a negative step turns away).
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

}  // namespace engine::math
