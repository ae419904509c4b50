/*
 * Writes a bool into an animator at start, on each update and on each Toggle(), all through
 * apply(). The target is looked up anew each time, so a replaced animator is picked up.
 */
#include "engine/anim/AnimatorParameterToggle.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Animator* AnimatorParameterToggle::target() const {
    // An empty handle falls back to the animator on this same object.
    if (Animator* chosen = animator.get()) return chosen;
    return getComponent<Animator>();
}

void AnimatorParameterToggle::apply() const {
    if (Animator* driven = target()) driven->setBool(parameter, value);  // an unknown name is the animator's to log
}

void AnimatorParameterToggle::start() {
    if (!target())
        log::error("AnimatorParameterToggle on " + object().path() +
                   ": no animator to drive (set \"animator\" or put one on this object)");
    apply();
}

void AnimatorParameterToggle::update() {
    if (intervalSeconds > 0.0f) {
        sinceFlip_ += world().time().deltaTime();
        if (sinceFlip_ >= intervalSeconds) {
            // Subtracting keeps the excess: with an interval of 2 and 2.1 s counted, 0.1 s goes
            // towards the next flip.
            sinceFlip_ -= intervalSeconds;
            value = !value;
        }
    }
    apply();
}

void AnimatorParameterToggle::Toggle() {
    value = !value;
    sinceFlip_ = 0.0f;
    apply();
}

}  // namespace engine
