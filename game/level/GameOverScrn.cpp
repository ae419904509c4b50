/*
 * Recolours a title each frame while it is visible: elapsed game time multiplied by `speed` is
 * folded into 0..1 and looked up in the gradient, so the colour runs forward and back without a
 * jump.
 */
#include "game/level/GameOverScrn.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <cmath>

namespace game {

float GameOverScrn::pingPong(float t) {
    const float folded = std::fmod(std::abs(t), 2.0f);
    return folded <= 1.0f ? folded : 2.0f - folded;
}

void GameOverScrn::onEnable() {
    if (!subtext) engine::log::info("no subtext assigned");
    restartInProgress = false;
}

void GameOverScrn::update() {
    engine::Text* title = text.get();
    if (!title || !title->object().activeInHierarchy()) return;
    title->color = ColorTransition.evaluate(pingPong(static_cast<float>(world().time().time()) * speed));
}

}  // namespace game
