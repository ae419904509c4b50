/*
 * Publishes the girl as `instance` when she wakes; `girlfuntion` then fires her dance and hides
 * her particle effect, and a missing reference skips only its own step.
 */
#include "game/level/GirlDancing.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

void GirlDancing::awake() { instance = this; }

void GirlDancing::girlfuntion() {
    if (engine::Animator* animator = GirlAnimator.get())
        animator->setTrigger("Dance");
    else
        engine::log::warning("GirlDancing on " + object().path() + ": GirlAnimator is not set, so she cannot dance");
    if (engine::SceneObject* particle = GirlParticle.get()) particle->setActive(false);
}

}  // namespace game
