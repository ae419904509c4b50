#pragma once
// The GPU copies of primitive meshes, built on first use and kept: one vertex array per shape, size, level of
// detail and surface (see MeshBuilder), with a small id (in order of first use) and a sphere around the mesh for culling.

#include "engine/render/Frustum.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshShape.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>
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
    struct Key {
        MeshParams params;  // normalised
        MeshBuilder::Surface surface;  // Textured for flat shapes, which have one layout
        // Bit for bit, with -0 as +0: a size that is not a number still finds its own entry.
        friend bool operator==(const Key& a, const Key& b) {
            return a.params.shape == b.params.shape && a.surface == b.surface && a.bits() == b.bits();
        }
        std::array<std::uint32_t, 5> bits() const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Every level of detail of one shape, size and surface; each level is uploaded the first time it is asked for.
    // One lookup serves all of a draw's levels: a crowd asks for hundreds a frame.
    class Levels {
    public:
        const GlMesh& level(int detail);

    private:
        friend class GlMeshCache;
        GlMeshCache* cache_ = nullptr;
        const Key* key_ = nullptr;  // in the cache's map, whose entries stay put
        std::array<const GlMesh*, MeshBuilder::DetailLevels> meshes_{};
    };
    Levels& levels(const MeshParams& params, MeshBuilder::Surface surface = MeshBuilder::Surface::Textured);
    // The mesh of a shape and size at a level of detail, uploaded the first time it is asked for.
    const GlMesh& get(const MeshParams& params, int detail = 0,
                      MeshBuilder::Surface surface = MeshBuilder::Surface::Textured) {
        return levels(params, surface).level(detail);
    }
    // A mesh already made, by its id.
    const GlMesh& byId(std::uint32_t id) const { return *byId_[id]; }
    // How many distinct meshes are on the GPU.
    std::size_t size() const { return meshes_.size(); }

private:
    const GlMesh& build(const Key& key, int detail);

    std::unordered_map<Key, Levels, KeyHash> levels_;
    std::deque<GlMesh> meshes_;  // a deque: its entries stay put as it grows
    std::vector<const GlMesh*> byId_;
};

}  // namespace engine
