#pragma once
// A triangle mesh on the CPU, as built from a primitive and handed to the GPU once.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;  // unit length, pointing out of the surface
    glm::vec2 uv;
};

// Triangles are listed counter-clockwise seen from outside (the outward normal side).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

}  // namespace engine
