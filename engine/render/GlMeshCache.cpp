/*
 * Builds GPU meshes on first request and shares them afterwards. A lookup by shape and surface
 * gives a set of detail levels; asking that set for a level builds and uploads the mesh once, then
 * returns the stored one. The OpenGL context must be current when a level is first built and when
 * the cache is destroyed.
 */
#include "engine/render/GlMeshCache.h"

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {
namespace {
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (GlMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

std::array<std::uint32_t, 5> GlMeshCache::Key::bits() const {
    const auto of = [](float value) { return std::bit_cast<std::uint32_t>(value + 0.0f); };  // -0 + 0 is +0
    return {of(params.size.x), of(params.size.y), of(params.size.z), of(params.radius), of(params.height)};
}

// Multiplying carries bits only upwards, so the final shift folds high bits back into the low
// ones.
std::size_t GlMeshCache::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = static_cast<std::uint64_t>(key.params.shape) * 31u + static_cast<std::uint64_t>(key.surface);
    for (std::uint32_t bits : key.bits()) hash = (hash ^ bits) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

GlMeshCache::Levels& GlMeshCache::levels(const MeshParams& params, MeshBuilder::Surface surface) {
    const MeshParams normalized = params.normalized();
    const bool flat = hasFlatFaces(normalized.shape);
    // Flat-faced shapes ignore the requested surface, so requests differing only in that share one
    // entry.
    const Key key{normalized, flat ? MeshBuilder::Surface::Textured : surface};
    auto [it, added] = levels_.try_emplace(key);
    if (added) {
        it->second.cache_ = this;
        // Points at the key inside the map, so entries must keep their address as the map grows.
        it->second.key_ = &it->first;
    }
    return it->second;
}

const GlMesh& GlMeshCache::Levels::level(int detail) {
    const Key& key = *key_;
    // Flat-faced shapes have a single level, 0; for others an out-of-range detail takes the
    // nearest level.
    const int clamped = hasFlatFaces(key.params.shape) ? 0 : std::clamp(detail, 0, MeshBuilder::DetailLevels - 1);
    const GlMesh*& mesh = meshes_[static_cast<std::size_t>(clamped)];
    if (!mesh) mesh = &cache_->build(key, clamped);
    return *mesh;
}

const GlMesh& GlMeshCache::build(const Key& key, int detail) {
    const MeshData data = MeshBuilder::build(key.params, detail, key.surface);
    GlMesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound already, and is unbound below
    // before other code binds index buffers.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    // The mesh's index in byId_, read before the push below: the first mesh gets 0.
    mesh.id = static_cast<std::uint32_t>(byId_.size());
    mesh.flatFaces = hasFlatFaces(key.params.shape);
    // A sphere around the bounding box, with half its diagonal as radius: a 2 x 2 x 1 box gives
    // 1.5.
    mesh.bounds = {(data.boundsMin + data.boundsMax) * 0.5f, glm::length(data.boundsMax - data.boundsMin) * 0.5f};
    // byId_ and the level sets keep this address, so meshes_ must not move its elements when it
    // grows.
    const GlMesh& made = meshes_.emplace_back(mesh);
    byId_.push_back(&made);
    return made;
}

}  // namespace engine
