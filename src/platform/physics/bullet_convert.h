// Private: conversions between our math types and Bullet's. Both use Hamilton quaternions and the
// same axes, so values pass through unchanged; handedness only matters to rendering.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace snake::physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion{q.x(), q.y(), q.z(), q.w()}.Normalized(); }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q.Normalized()), ToBt(p)); }

}  // namespace snake::physics_detail
