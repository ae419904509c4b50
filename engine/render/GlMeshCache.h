#pragma once
// The GPU copies of primitive meshes, built on first use and kept: one vertex array per shape, size, level of
// detail and surface (see MeshBuilder), with a small id (in order of first use) and a sphere around the mesh for culling.

#include "engine/render/Frustum.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshShape.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint32_t id = 0;
    bool flatFaces = false;  // a box or a plane: every corner of a face has the face's normal
    BoundingSphere bounds;  // in mesh space
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh of a shape and size at a level of detail, uploaded the first time it is asked for.
    const GlMesh& get(const MeshParams& params, int detail = 0,
                      MeshBuilder::Surface surface = MeshBuilder::Surface::Textured);
    // A mesh already made, by its id.
    const GlMesh& byId(std::uint32_t id) const { return *byId_[id]; }
    // How many distinct meshes are on the GPU.
    std::size_t size() const { return meshes_.size(); }

private:
    struct Key {
        MeshParams params;  // normalised
        int detail;         // 0 for flat shapes, which have one level
        MeshBuilder::Surface surface;  // Textured for flat shapes, which have one layout
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    std::map<Key, GlMesh> meshes_;
    std::vector<const GlMesh*> byId_;      // into the map, whose entries stay put
};

}  // namespace engine
