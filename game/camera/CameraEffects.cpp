/*
 * Forwards hit effects to components on the main camera. Both entry points look their receiver up
 * anew on each call, so a change of main camera is followed, and a missing receiver drops the
 * effect.
 */
#include "game/camera/CameraEffects.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"

#include <string>
#include <string_view>

namespace game {
namespace {
// The main camera's component of that type, or nullptr with a warning the first time one is missing.
template <class Effect>
Effect* receiver(engine::World& world, bool& warned) {
    // The camera is checked before its component, so a scene without a main camera takes the same
    // warning path as a camera without the effect.
    engine::Camera* camera = engine::findMainCamera(world);
    Effect* effect = camera ? camera->getComponent<Effect>() : nullptr;
    if (!effect && !warned) {
        warned = true;
        const std::string where = camera ? "the main camera " + camera->object().path() : "the scene, which has no main camera,";
        engine::log::warning(where + " has no " + std::string(Effect::typeName) + ": the " +
                             std::string(Effect::typeName) + " effects hits ask for are not shown");
    }
    return effect;
}
}  // namespace

void shakeMainCamera(engine::World& world, float intensity) {
    // Each function keeps its own flag for the whole run, so a missing shake does not silence the
    // slow motion warning.
    static bool warned = false;
    if (auto* shake = receiver<CamShake>(world, warned)) shake->Shake(intensity);
}

void slowMotionOnMainCamera(engine::World& world, float seconds) {
    static bool warned = false;
    if (auto* slow = receiver<CamSlowMotionDelay>(world, warned)) slow->StartSlowMotionDelay(seconds);
}

}  // namespace game
