#pragma once
// Mesh draws turned into instanced runs: every draw of one mesh with one texture becomes one instance of a
// single draw call, its placement and colour read from a per-instance buffer. Segmented figures are many
// small parts of a handful of shapes, so a crowd comes down to a few calls.
//
//     queue.clear();
//     for (...) queue.add(meshId, texture, model, albedo, viewProjection);
//     queue.groupByMesh();   // opaque meshes: order within a run kept, runs in order of mesh and texture
//     queue.keepOrder();     // see-through meshes: only neighbours join, the back-to-front order stays

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// One instance as the lit shader reads it (vertex inputs 3 to 10).
struct MeshInstance {
    glm::mat4 placement; // mesh to the space the shader wants: world, or clip space straight away
    glm::vec3 normal[3]; // the columns of the model's inverse transpose, for the normals
    glm::vec4 albedo;    // linear colour and alpha
};

struct InstanceRun {
    std::uint32_t mesh;     // the caller's mesh id
    std::uint32_t texture;  // the caller's texture id
    std::uint32_t first;    // index of the run's first instance
    std::uint32_t count;
};

class InstanceQueue {
public:
    void clear();
    // Queues one draw placed by `worldTo` × `model`: the identity keeps world space (for fog, which needs the
    // distance to the eye), the view-projection saves the vertex shader a matrix product per vertex. False,
    // and nothing queued, when the model squashes the mesh flat (nothing to see, and its normals have no
    // inverse).
    bool add(std::uint32_t mesh, std::uint32_t texture, const glm::mat4& model, glm::vec4 albedo,
             const glm::mat4& worldTo);
    // Orders the queued draws into runs of one mesh and texture; within a run the queued order is kept.
    void groupByMesh();
    // Makes runs of neighbouring draws of the same mesh and texture, keeping the queued order.
    void keepOrder();

    // How many instances the runs hold.
    std::size_t size() const { return keys_.size(); }
    // Writes the instances in run order to `out`, which has room for size() of them: straight into the GPU's
    // buffer, with no copy in between.
    void copyInstances(MeshInstance* out) const;
    const std::vector<InstanceRun>& runs() const { return runs_; }

private:
    struct Key {
        std::uint32_t mesh, texture, index;
    };
    void makeRuns();

    std::vector<Key> keys_;
    std::vector<Key> sorted_;                 // keys_ bucketed by mesh; kept to reuse its storage
    std::vector<std::uint32_t> meshStarts_;   // where each mesh's bucket starts in sorted_
    std::uint32_t meshBound_ = 0;             // one past the largest mesh id queued
    bool inOrder_ = true;                     // whether keys_ already are in mesh and texture order
    std::vector<MeshInstance> queued_;       // in the order queued; keys_ give the run order
    std::vector<InstanceRun> runs_;
};

}  // namespace engine
