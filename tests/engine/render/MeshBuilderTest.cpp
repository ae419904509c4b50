// Primitive meshes: how many vertices each shape has, that normals are unit length and point out, that the
// triangles wind counter-clockwise seen from outside, and that the bounds match the sizes asked for.

#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/epsilon.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {

constexpr int Ring = MeshBuilder::RoundSegments + 1;  // vertices per ring of a round shape (the seam doubled)

struct ShapeCase {
    const char* name;
    MeshParams params;
    std::size_t vertices;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    glm::vec3 centreOfNormals;  // the point outward normals point away from (the axis for round sides)
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

const ShapeCase shapeCases[] = {
    {"box", {MeshShape::Box, {2.0f, 1.0f, 4.0f}, 0.0f, 0.0f}, 24, {-1.0f, -0.5f, -2.0f}, {1.0f, 0.5f, 2.0f}, {}},
    {"plane", {MeshShape::Plane, {10.0f, 3.0f, 6.0f}, 0.0f, 0.0f}, 4, {-5.0f, 0.0f, -3.0f}, {5.0f, 0.0f, 3.0f},
     {0.0f, -1.0f, 0.0f}},
    {"sphere", {MeshShape::Sphere, {}, 0.75f, 0.0f}, (MeshBuilder::SphereRings + 1) * Ring, glm::vec3(-0.75f),
     glm::vec3(0.75f), {}},
    {"capsule", {MeshShape::Capsule, {}, 0.5f, 3.0f}, 2 * (MeshBuilder::CapRings + 1) * Ring, {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f}, {}},
    {"cylinder", {MeshShape::Cylinder, {}, 0.25f, 1.0f}, 2 * Ring + 2 * (MeshBuilder::RoundSegments + 1),
     {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}, {}},
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheExpectedVertexCountAndBounds) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = MeshBuilder::build(c.params);
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh.boundsMin, c.boundsMin, 1e-5f)))
        << mesh.boundsMin.x << " " << mesh.boundsMin.y << " " << mesh.boundsMin.z;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh.boundsMax, c.boundsMax, 1e-5f)))
        << mesh.boundsMax.x << " " << mesh.boundsMax.y << " " << mesh.boundsMax.z;
}

TEST_P(Shapes, HaveUnitNormalsPointingOutOfTheSurface) {
    const MeshData mesh = MeshBuilder::build(GetParam().params);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        // Every shape here is convex about its centre: the surface point lies on the normal's side.
        EXPECT_GT(glm::dot(v.normal, v.position - GetParam().centreOfNormals), 0.0f)
            << "at " << v.position.x << " " << v.position.y << " " << v.position.z;
    }
}

TEST_P(Shapes, WindTrianglesCounterClockwiseSeenFromOutside) {
    const MeshData mesh = MeshBuilder::build(GetParam().params);
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                         &c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << i / 3 << " is degenerate";
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
}

INSTANTIATE_TEST_SUITE_P(MeshBuilder, Shapes, ::testing::ValuesIn(shapeCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Every level of detail of the round shapes: the vertices of its cut, within the full mesh's bounds grown by the
// farthest reach of a coarser cut, and still winding outwards with unit normals.
TEST(MeshBuilder, CoarserLevelsCutRoundShapesAsTheirTableSaysAndStillFaceOutwards) {
    for (int level = 0; level < MeshBuilder::DetailLevels; ++level) {
        const MeshBuilder::Cut cut = MeshBuilder::Cuts[level];
        const std::size_t ring = static_cast<std::size_t>(cut.segments + 1);
        const std::pair<MeshParams, std::size_t> shapes[] = {
            {{MeshShape::Sphere, {}, 0.75f, 0.0f}, static_cast<std::size_t>(cut.sphereRings + 1) * ring},
            {{MeshShape::Capsule, {}, 0.5f, 3.0f}, 2 * static_cast<std::size_t>(cut.capRings + 1) * ring},
            {{MeshShape::Cylinder, {}, 0.25f, 1.0f}, 2 * ring + 2 * static_cast<std::size_t>(cut.segments + 1)}};
        for (const auto& [params, vertices] : shapes) {
            const MeshData full = MeshBuilder::build(params), mesh = MeshBuilder::build(params, level);
            EXPECT_EQ(mesh.vertices.size(), vertices) << "level " << level;
            const float reach = MeshBuilder::farthestReach();
            EXPECT_TRUE(glm::all(glm::lessThanEqual(mesh.boundsMax, full.boundsMax * reach + 1e-5f)));
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(mesh.boundsMin, full.boundsMin * reach - 1e-5f)));
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                                 &c = mesh.vertices[mesh.indices[i + 2]];
                const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "level " << level;
                ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-5f);
            }
        }
    }
    EXPECT_EQ(MeshBuilder::build({MeshShape::Box, {1, 2, 3}, 0, 0}, 3).vertices.size(), 24u) << "flat shapes have one";
}

// The full mesh's corners lie on the true surface; a coarser cut's lie outside it just so far that the middles of
// its edges lie as far inside, so its outline straddles the curve. Measured on a capsule's straight middle, whose
// rings are its circle's outline, and at its tips, where the caps' bands straddle the same way.
TEST(MeshBuilder, CoarserCutsStraddleTheCurveTheFullMeshFollows) {
    constexpr float radius = 0.5f, height = 3.0f;
    for (int level = 0; level < MeshBuilder::DetailLevels; ++level) {
        const MeshData mesh =
            MeshBuilder::build({MeshShape::Capsule, {}, radius, height}, level, MeshBuilder::Surface::Plain);
        const float halfAngle = glm::pi<float>() / static_cast<float>(MeshBuilder::Cuts[level].segments);
        float corner = 0.0f, tip = 0.0f;
        for (const MeshVertex& v : mesh.vertices) {
            corner = std::max(corner, glm::length(glm::vec2(v.position.x, v.position.z)));
            tip = std::max(tip, v.position.y);
        }
        const float middle = corner * std::cos(halfAngle);
        if (level == 0) {
            EXPECT_NEAR(corner, radius, 1e-5f) << "the full mesh's corners lie on the circle";
        } else {
            EXPECT_GT(corner, radius) << "level " << level;
            EXPECT_LT(middle, radius) << "level " << level;
            EXPECT_NEAR(corner - radius, radius - middle, 1e-5f) << "level " << level << " strays as far out as in";
        }
        EXPECT_NEAR(tip - (height * 0.5f - radius), corner, 1e-5f) << "level " << level << ": the caps reach as far";
    }
}

// A plain round mesh drops the doubled seam and the repeated poles: fewer vertices, the same triangles in the
// same places, and a closed surface (every edge shared by exactly two triangles, in opposite directions), which
// fails if the last slice does not wrap round to the first or a pole fan misses its single vertex.
TEST(MeshBuilder, PlainRoundMeshesShareTheSeamAndThePolesAndStayClosed) {
    using Surface = MeshBuilder::Surface;
    for (int level = 0; level < MeshBuilder::DetailLevels; ++level) {
        const MeshBuilder::Cut cut = MeshBuilder::Cuts[level];
        const auto slices = static_cast<std::size_t>(cut.segments);
        const std::pair<MeshParams, std::size_t> shapes[] = {
            {{MeshShape::Sphere, {}, 0.75f, 0.0f}, static_cast<std::size_t>(cut.sphereRings - 1) * slices + 2},
            {{MeshShape::Capsule, {}, 0.5f, 3.0f}, 2 * static_cast<std::size_t>(cut.capRings) * slices + 2}};
        for (const auto& [params, vertices] : shapes) {
            const MeshData textured = MeshBuilder::build(params, level, Surface::Textured),
                           plain = MeshBuilder::build(params, level, Surface::Plain);
            EXPECT_EQ(plain.vertices.size(), vertices) << "level " << level;
            ASSERT_EQ(plain.indices.size(), textured.indices.size()) << "level " << level;
            std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;  // directed edge -> uses
            for (std::size_t i = 0; i < plain.indices.size(); i += 3) {
                for (std::size_t k = 0; k < 3; ++k) {
                    const glm::vec3 p = plain.vertices[plain.indices[i + k]].position,
                                    t = textured.vertices[textured.indices[i + k]].position;
                    ASSERT_TRUE(glm::all(glm::epsilonEqual(p, t, 1e-5f))) << "level " << level << " triangle " << i / 3;
                    ++edges[{plain.indices[i + k], plain.indices[i + (k + 1) % 3]}];
                }
                const MeshVertex &a = plain.vertices[plain.indices[i]], &b = plain.vertices[plain.indices[i + 1]],
                                 &c = plain.vertices[plain.indices[i + 2]];
                const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "level " << level;
                ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-5f);
            }
            for (const auto& [edge, uses] : edges) {
                ASSERT_EQ(uses, 1) << "level " << level << ": edge " << edge.first << "-" << edge.second;
                ASSERT_TRUE(edges.contains({edge.second, edge.first}))
                    << "level " << level << ": edge " << edge.first << "-" << edge.second << " is on a hole";
            }
        }
    }
    EXPECT_EQ(MeshBuilder::build({MeshShape::Box, {1, 2, 3}, 0, 0}, 0, Surface::Plain).vertices.size(), 24u)
        << "a box keeps a vertex per face corner for its flat normals";
}

TEST(MeshBuilder, ACapsuleShorterThanItsCapsIsBuiltAsTheirSphere) {
    const MeshData mesh = MeshBuilder::build({MeshShape::Capsule, {}, 0.5f, 0.2f});
    EXPECT_NEAR(mesh.boundsMin.y, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh.boundsMax.y, 0.5f, 1e-5f);
}

TEST(MeshParams, SharesOneKeyAcrossTheNumbersAShapeDoesNotUse) {
    EXPECT_EQ((MeshParams{MeshShape::Box, {1, 2, 3}, 0.1f, 5.0f}.normalized()),
              (MeshParams{MeshShape::Box, {1, 2, 3}, 0.9f, 1.0f}.normalized()));
    EXPECT_EQ((MeshParams{MeshShape::Sphere, {1, 2, 3}, 0.5f, 5.0f}.normalized()),
              (MeshParams{MeshShape::Sphere, {7, 7, 7}, 0.5f, 1.0f}.normalized()));
    EXPECT_EQ((MeshParams{MeshShape::Plane, {4, 1, 4}, 0.5f, 1.0f}.normalized()),
              (MeshParams{MeshShape::Plane, {4, 9, 4}, 0.5f, 1.0f}.normalized()));
    EXPECT_NE((MeshParams{MeshShape::Capsule, {}, 0.5f, 2.0f}.normalized()),
              (MeshParams{MeshShape::Capsule, {}, 0.5f, 3.0f}.normalized()));
    EXPECT_NE((MeshParams{MeshShape::Capsule, {}, 0.5f, 2.0f}.normalized()),
              (MeshParams{MeshShape::Cylinder, {}, 0.5f, 2.0f}.normalized()));
}

}  // namespace
}  // namespace engine
