/*
 * Plays a camera shake as a routine that writes a local offset each frame, sampled from three
 * curves. Key order is repaired at awake, before the routine samples them.
 */
#include "game/camera/CamShake.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void CamShake::awake() {
    const std::pair<const char*, AnimationCurve*> curves[] = {
        {"camShakeY", &camShakeY}, {"camShakeX", &camShakeX}, {"camShakeZ", &camShakeZ}};
    for (auto [name, curve] : curves) {
        if (curve->inTimeOrder()) continue;
        engine::log::error("CamShake on " + object().path() + ": the keys of " + name +
                           " are not in time order; they are used sorted by time");
        curve->sortKeys();
    }
}

void CamShake::Shake(float intensity) { startRoutine(shakeRoutine(intensity)); }

engine::Routine CamShake::shakeRoutine(float intensity) {
    auto randomSign = [this] { return world().random().range(0, 2) == 0 ? -1.0f : 1.0f; };
    const glm::vec3 drawn(randomSign(), randomSign(), randomSign());  // drawn either way: one random stream
    const glm::vec3 signs = randomize ? drawn : glm::vec3(1.0f);
    const float scale = intensity * multiplier;
    float t = 0.0f;
    // A time of 0 skips the loop, so the division by it below is never reached. At time 0.5 and 60
    // frames a second, t grows by 1/30 per frame and the loop ends after about 15.
    while (t < time) {
        const glm::vec3 shape(camShakeX.evaluate(t), camShakeY.evaluate(t), camShakeZ.evaluate(t));
        transform().localPosition = shape * scale * signs;
        t += world().time().deltaTime() / time;
        co_await engine::nextFrame();
    }
    // The last sample falls before the end of the curves, so the rest position is set explicitly.
    transform().localPosition = glm::vec3(0.0f);
}

}  // namespace game
