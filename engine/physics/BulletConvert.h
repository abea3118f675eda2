#pragma once
// Conversions between the engine's GLM types and Bullet's. Mind the quaternion order: Bullet stores
// (x, y, z, w), GLM's constructor takes w first.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Types.h"

namespace engine::bullet {

/// GLM vector to Bullet.
inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
/// Bullet vector to GLM.
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
/// GLM quaternion to Bullet.
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
/// Bullet quaternion to GLM.
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
/// Pose (position, rotation) to a Bullet transform.
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace engine::bullet
