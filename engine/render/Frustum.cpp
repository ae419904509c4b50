#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Gribb and Hartmann: a clip-space bound -w <= x <= w is the plane row3 ± row0 in world space, and so on.
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]}, row1{m[0][1], m[1][1], m[2][1], m[3][1]},
        row2{m[0][2], m[1][2], m[2][2], m[3][2]}, row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    const glm::vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(glm::vec3(raw[i]));
        planes_[i] = length > 0.0f ? raw[i] / length : glm::vec4(0, 0, 0, 1);  // a degenerate plane keeps all
    }
}

bool Frustum::maySee(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

float largestScale(const glm::mat4& model) {
    return std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                               glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                               glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
}

BoundingSphere placeSphere(const glm::mat4& model, const BoundingSphere& local) {
    return {glm::vec3(model * glm::vec4(local.centre, 1.0f)), local.radius * largestScale(model)};
}

}  // namespace engine
