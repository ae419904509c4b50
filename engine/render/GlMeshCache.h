#pragma once
// The GPU copies of primitive meshes, built on first use and kept: one vertex array per shape and size.

#include "engine/render/MeshShape.h"

#include <epoxy/gl.h>

#include <map>

namespace engine {

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh of a shape and size, uploaded the first time it is asked for.
    const GlMesh& get(const MeshParams& params);
    // How many distinct meshes are on the GPU.
    std::size_t size() const { return meshes_.size(); }

private:
    std::map<MeshParams, GlMesh> meshes_;  // keyed by the normalised parameters
};

}  // namespace engine
