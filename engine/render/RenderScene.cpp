#include "engine/render/RenderScene.h"

#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SceneWalk.h"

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
    return {light.direction(), toLinear(glm::vec3(light.color)) * std::max(light.intensity, 0.0f),
            toLinear(glm::vec3(light.ambientColor))};
}

}  // namespace

glm::vec3 toLinear(glm::vec3 srgb) { return glm::pow(glm::max(srgb, glm::vec3(0.0f)), glm::vec3(2.2f)); }

void RenderScene::gather(const World& world) {
    opaque.clear();
    transparent.clear();
    shadows.clear();
    bursts.clear();
    const Light* sun = nullptr;
    forEachActiveObject(world, [&](SceneObject& object) {
        for (const auto& component : object.components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
                if (!renderer->visible) continue;
                const glm::vec4 color = renderer->drawnColor();
                if (color.a <= 0.0f) continue;
                const glm::mat4 model =
                    glm::translate(object.transform().localToWorldMatrix(), renderer->offset);
                (color.a < 1.0f ? transparent : opaque)
                    .push_back({renderer->meshParams(), model, color, renderer->material.texture, &object});
            } else if (auto* shadow = dynamic_cast<const BlobShadow*>(component.get())) {
                const glm::vec3 position = object.transform().position();
                const float opacity = shadow->opacityAtHeight(position.y);
                if (opacity > 0.0f && shadow->size > 0.0f)
                    shadows.push_back({{position.x, 0.0f, position.z}, shadow->size, opacity});
            } else if (auto* burst = dynamic_cast<const ParticleBurst*>(component.get())) {
                if (burst->isPlaying()) bursts.push_back(burst);
            } else if (auto* candidate = dynamic_cast<const Light*>(component.get())) {
                if (!sun) sun = candidate;
            }
        }
    });
    light = sun ? lightOf(*sun) : defaultLight();
}

}  // namespace engine
