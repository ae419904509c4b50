#pragma once
// What one frame draws, gathered from the world's render registry: the visible meshes, the sun, the blob
// shadows and the particle bursts, each list in the order its components were enabled (scene order for a
// loaded scene). The renderer turns it into draw calls; tests read it to see what would be drawn.

#include "engine/render/MeshShape.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

class ParticleBurst;
class SceneObject;
class World;

struct MeshDraw {
    MeshParams mesh;
    glm::mat4 model;           // mesh to world, the renderer's offset included
    glm::vec4 color;           // sRGB with alpha, tint applied
    std::string_view texture;  // the material's file name; valid until the world next changes
    const SceneObject* object; // whose renderer this is, for messages
};

struct ShadowDraw {
    glm::vec3 centre;  // on the ground under the object
    float size;        // diameter
    float opacity;     // already faded for the object's height
};

// Colours here are linear light, ready for the shader.
struct SceneLight {
    glm::vec3 direction;  // the way the light travels, unit length
    glm::vec3 color;      // intensity applied
    glm::vec3 ambient;
};

struct RenderScene {
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;  // alpha below 1, in enabled order; the renderer sorts them
    std::vector<ShadowDraw> shadows;
    std::vector<const ParticleBurst*> bursts;  // those with living particles
    SceneLight light{};

    // Refills this scene from the world's enabled render components, reusing its storage.
    void gather(const World& world);
};

// sRGB colour to linear light (the power-2.2 approximation the shaders also use).
glm::vec3 toLinear(glm::vec3 srgb);

}  // namespace engine
