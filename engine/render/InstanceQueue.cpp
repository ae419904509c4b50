#include "engine/render/InstanceQueue.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

void InstanceQueue::clear() {
    keys_.clear();
    queued_.clear();
    instances_.clear();
    runs_.clear();
}

bool InstanceQueue::add(std::uint32_t mesh, std::uint32_t texture, const glm::mat4& model, glm::vec4 albedo,
                        const glm::mat4& worldTo) {
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    if (std::abs(determinant) < 1e-12f) return false;
    // The inverse transpose is the cofactor matrix over the determinant.
    const glm::vec3 c0 = glm::cross(linear[1], linear[2]) / determinant,
                    c1 = glm::cross(linear[2], linear[0]) / determinant,
                    c2 = glm::cross(linear[0], linear[1]) / determinant;
    keys_.push_back({mesh, texture, static_cast<std::uint32_t>(queued_.size())});
    queued_.push_back({worldTo * model, {c0, c1, c2}, albedo});
    return true;
}

void InstanceQueue::groupByMesh() {
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        return std::tie(a.mesh, a.texture, a.index) < std::tie(b.mesh, b.texture, b.index);
    });
    makeRuns();
}

void InstanceQueue::keepOrder() { makeRuns(); }

void InstanceQueue::makeRuns() {
    instances_.clear();
    runs_.clear();
    for (const Key& key : keys_) {
        if (runs_.empty() || runs_.back().mesh != key.mesh || runs_.back().texture != key.texture)
            runs_.push_back({key.mesh, key.texture, static_cast<std::uint32_t>(instances_.size()), 0});
        instances_.push_back(queued_[key.index]);
        ++runs_.back().count;
    }
}

}  // namespace engine
