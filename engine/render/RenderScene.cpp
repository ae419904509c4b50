/*
 * Collects what one frame draws from the world's render registry into flat lists. Gathering
 * empties the previous frame's lists, then visits meshes, shadows, bursts and lights in turn,
 * skipping components that no longer count. Meshes are split by alpha, and a single light is
 * chosen, with a built-in one as fallback. Light colours are converted to linear here, while mesh
 * colours stay sRGB.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

// A late-morning sun from above, behind the default camera's left shoulder, for scenes without a light.
SceneLight defaultLight() {
    return {glm::normalize(glm::vec3(-0.35f, -1.0f, -0.45f)), toLinear({1.0f, 0.96f, 0.9f}),
            toLinear({0.42f, 0.46f, 0.55f})};
}

SceneLight lightOf(const Light& light) {
    // Intensity scales only the direct colour, so a light at zero still gives its ambient.
    return {light.direction(), toLinear(glm::vec3(light.color)) * std::max(light.intensity, 0.0f),
            toLinear(glm::vec3(light.ambientColor))};
}

template <class T>
bool drawable(const T& component) {
    return RenderRegistry::counts(component);
}

}  // namespace

// Negative channels are raised to zero first, as a fractional power of a negative number is
// undefined. An input of 0.5 becomes about 0.22.
glm::vec3 toLinear(glm::vec3 srgb) { return glm::pow(glm::max(srgb, glm::vec3(0.0f)), glm::vec3(2.2f)); }

void RenderScene::gather(const World& world) {
    opaque.clear();
    transparent.clear();
    shadows.clear();
    bursts.clear();
    RenderRegistry* registry = RenderRegistry::find(world);
    if (!registry) {
        light = defaultLight();
        return;
    }
    registry->meshes.forEach([&](const MeshRenderer& renderer) {
        if (!renderer.visible || !drawable(renderer)) return;
        const glm::vec4 color = renderer.drawnColor();
        if (color.a <= 0.0f) return;
        const SceneObject& object = renderer.object();
        // The offset is applied in the object's space, so it turns and scales with the object.
        const glm::mat4 model = glm::translate(object.transform().localToWorldMatrix(), renderer.offset);
        (color.a < 1.0f ? transparent : opaque)
            .push_back({renderer.meshParams(), model, color, renderer.material.texture, &object});
    });
    registry->shadows.forEach([&](const BlobShadow& shadow) {
        if (!drawable(shadow)) return;
        const glm::vec3 position = shadow.transform().position();
        const float opacity = shadow.opacityAtHeight(position.y);
        if (opacity > 0.0f && shadow.size > 0.0f) shadows.push_back({{position.x, 0.0f, position.z}, shadow.size, opacity});
    });
    registry->bursts.forEach([&](const ParticleBurst& burst) {
        // Stores a pointer, not a copy, so the entry is valid only while the component lives.
        if (burst.isPlaying() && drawable(burst)) bursts.push_back(&burst);
    });
    const Light* sun = nullptr;
    registry->lights.forEach([&](const Light& candidate) {
        // The first drawable light in enabled order wins; later ones are ignored.
        if (!sun && drawable(candidate)) sun = &candidate;
    });
    light = sun ? lightOf(*sun) : defaultLight();
}

}  // namespace engine
