#include "engine/render/InstanceQueue.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

void InstanceQueue::clear() {
    keys_.clear();
    meshBound_ = 0;
    inOrder_ = true;
    queued_.clear();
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
    if (!keys_.empty())
        inOrder_ = inOrder_ && std::tie(keys_.back().mesh, keys_.back().texture) <= std::tie(mesh, texture);
    meshBound_ = std::max(meshBound_, mesh + 1);
    keys_.push_back({mesh, texture, static_cast<std::uint32_t>(queued_.size())});
    queued_.push_back({worldTo * model, {c0, c1, c2}, albedo});
    return true;
}

void InstanceQueue::groupByMesh() {
    if (inOrder_) return makeRuns();
    // Mesh ids are small and dense: a counting sort buckets the draws in two passes, each bucket in queued
    // order. A figure's parts share one texture, so the buckets seldom need sorting by texture too.
    meshStarts_.assign(meshBound_ + 1, 0);
    for (const Key& key : keys_) ++meshStarts_[key.mesh + 1];
    for (std::size_t mesh = 1; mesh < meshStarts_.size(); ++mesh) meshStarts_[mesh] += meshStarts_[mesh - 1];
    sorted_.resize(keys_.size());
    for (const Key& key : keys_) sorted_[meshStarts_[key.mesh]++] = key;  // leaves each start at the next bucket
    std::uint32_t bucketStart = 0;
    for (std::uint32_t mesh = 0; mesh < meshBound_; ++mesh) {
        const auto first = sorted_.begin() + bucketStart, last = sorted_.begin() + meshStarts_[mesh];
        const bool oneTexture =
            std::adjacent_find(first, last, [](const Key& a, const Key& b) { return a.texture != b.texture; }) == last;
        if (!oneTexture)
            std::sort(first, last, [](const Key& a, const Key& b) {
                return std::tie(a.texture, a.index) < std::tie(b.texture, b.index);
            });
        bucketStart = meshStarts_[mesh];
    }
    keys_.swap(sorted_);
    makeRuns();
}

void InstanceQueue::keepOrder() { makeRuns(); }

void InstanceQueue::makeRuns() {
    runs_.clear();
    for (std::uint32_t i = 0; i < keys_.size(); ++i) {
        const Key& key = keys_[i];
        if (runs_.empty() || runs_.back().mesh != key.mesh || runs_.back().texture != key.texture)
            runs_.push_back({key.mesh, key.texture, i, 0});
        ++runs_.back().count;
    }
}

void InstanceQueue::copyInstances(MeshInstance* out) const {
    for (const Key& key : keys_) *out++ = queued_[key.index];
}

}  // namespace engine
