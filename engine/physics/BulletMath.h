#pragma once
// Conversions between the engine's GLM values and Bullet's (internal to the physics module).

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::bullet {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(glm::vec3 position, glm::quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace engine::bullet
