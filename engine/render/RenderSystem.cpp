/*
 * Looks up the main camera afresh each frame and steps its brain before rendering, so the picture
 * shows the pose that step produced.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"

namespace engine {

void RenderSystem::draw(World& world) {
    Camera* camera = findMainCamera(world);
    if (camera)
        if (auto* brain = camera->getComponent<CameraBrain>(); brain && brain->isActiveAndEnabled())
            brain->step(world, world.time().unscaledDeltaTime());
    render(world, camera);
    overlay_.clear();
}

}  // namespace engine
