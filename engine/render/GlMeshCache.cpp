#include "engine/render/GlMeshCache.h"

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [params, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

const GlMesh& GlMeshCache::get(const MeshParams& params, int detail, MeshBuilder::Surface surface) {
    const MeshParams normalized = params.normalized();
    const bool flat = normalized.shape == MeshShape::Box || normalized.shape == MeshShape::Plane;
    const Key key{normalized, flat ? 0 : std::clamp(detail, 0, MeshBuilder::DetailLevels - 1),
                  flat ? MeshBuilder::Surface::Textured : surface};
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const MeshData data = MeshBuilder::build(key.params, key.detail, key.surface);
    GlMesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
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
    mesh.id = static_cast<std::uint32_t>(byId_.size());
    mesh.flatFaces = flat;
    mesh.bounds = {(data.boundsMin + data.boundsMax) * 0.5f, glm::length(data.boundsMax - data.boundsMin) * 0.5f};
    const GlMesh& made = meshes_.emplace(key, mesh).first->second;
    byId_.push_back(&made);
    return made;
}

}  // namespace engine
