// Instanced runs: opaque draws of one mesh and texture come together in one run, keeping their order inside
// it; see-through draws keep their back-to-front order and only neighbours join. Each instance carries its
// placement, the normals' matrix and its colour; a model squashed flat is not drawn.

#include "engine/render/InstanceQueue.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace engine {
namespace {

// Queues draws named by letters "mesh texture" and tells each by its colour's red channel (its queue index).
void queue(InstanceQueue& q, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& draws) {
    q.clear();
    for (std::size_t i = 0; i < draws.size(); ++i)
        ASSERT_TRUE(q.add(draws[i].first, draws[i].second, glm::mat4(1.0f), {static_cast<float>(i), 0, 0, 1},
                          glm::mat4(1.0f)));
}

// "mesh/texture:indices" for each run.
std::string describe(const InstanceQueue& q) {
    std::vector<MeshInstance> written(q.size());  // as the GPU's buffer receives them
    q.copyInstances(written.data());
    std::string out;
    for (const InstanceRun& run : q.runs()) {
        out += (out.empty() ? "" : " ") + std::to_string(run.mesh) + "/" + std::to_string(run.texture) + ":";
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i)
            out += std::to_string(static_cast<int>(written[i].albedo.r));
    }
    return out;
}

TEST(InstanceQueue, GroupsOpaqueDrawsByMeshAndTextureKeepingTheirOrderWithinARun) {
    const struct {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> draws;
        std::string runs;
    } cases[] = {
        {{{2, 0}, {1, 0}, {2, 0}, {1, 5}, {1, 0}, {2, 0}}, "1/0:14 1/5:3 2/0:025"},
        {{{0, 0}, {0, 0}, {1, 0}, {3, 2}, {3, 7}}, "0/0:01 1/0:2 3/2:3 3/7:4"},         // already in order
        {{{4, 9}, {4, 1}, {0, 3}, {4, 9}, {4, 1}, {0, 3}}, "0/3:25 4/1:14 4/9:03"},     // textures mixed in a mesh
        {{{1, 0}, {1, 0}, {0, 0}}, "0/0:2 1/0:01"},                                    // out of order at the end
    };
    InstanceQueue q;  // one queue for all, as the renderer reuses it frame after frame
    for (const auto& c : cases) {
        queue(q, c.draws);
        q.groupByMesh();
        EXPECT_EQ(describe(q), c.runs);
    }
}

TEST(InstanceQueue, KeepsTheOrderOfSeeThroughDrawsJoiningOnlyNeighbours) {
    InstanceQueue q;
    queue(q, {{2, 0}, {2, 0}, {1, 0}, {2, 0}, {2, 3}});
    q.keepOrder();
    EXPECT_EQ(describe(q), "2/0:01 1/0:2 2/0:3 2/3:4");
}

TEST(InstanceQueue, CarriesThePlacementAndTheNormalsMatrixAndLeavesOutAFlatModel) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {1, 2, 3});
    model = glm::rotate(model, 0.7f, glm::normalize(glm::vec3(1, 2, 0)));
    model = glm::scale(model, {2.0f, 0.5f, 1.0f});  // stretched unevenly: normals need the inverse transpose
    const glm::mat4 viewProjection = glm::perspective(1.0f, 1.5f, 0.3f, 100.0f);
    InstanceQueue q;
    ASSERT_TRUE(q.add(0, 0, model, {0.1f, 0.2f, 0.3f, 0.4f}, viewProjection));
    EXPECT_FALSE(q.add(0, 0, glm::scale(model, {1.0f, 0.0f, 1.0f}), glm::vec4(1.0f), viewProjection));
    q.groupByMesh();
    ASSERT_EQ(q.size(), 1u);
    MeshInstance instance;
    q.copyInstances(&instance);
    const glm::mat4 placement = viewProjection * model;
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(model));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(instance.placement[c][r], placement[c][r], 1e-5f);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(instance.normal[c][r], normals[c][r], 1e-5f);
    EXPECT_EQ(instance.albedo, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
}  // namespace engine
