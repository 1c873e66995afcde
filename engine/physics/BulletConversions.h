#pragma once

// Between the engine's glm types and Bullet's. Only the physics layer's own sources include this.

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace floorbound {

// Shapes are never made smaller than this (world units), so that Bullet's margins stay sound.
constexpr float minimumShapeExtent = 1e-4f;

inline btVector3 ToBullet(const glm::vec3& value) {
    return btVector3(value.x, value.y, value.z);
}
inline glm::vec3 FromBullet(const btVector3& value) {
    return glm::vec3(value.x(), value.y(), value.z());
}
inline btQuaternion ToBullet(const glm::quat& value) {
    return btQuaternion(value.x, value.y, value.z, value.w);
}
inline glm::quat FromBullet(const btQuaternion& value) {
    return glm::quat(value.w(), value.x(), value.y(), value.z());
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

} // namespace floorbound
