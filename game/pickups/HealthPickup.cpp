/*
 * Checks the distance to each watched fighter late in every frame and, at the first one in range,
 * heals, plays the effects and destroys the pack.
 */
#include "game/pickups/HealthPickup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/LevelHooks.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/unit/HealthSystem.h"

namespace game {

// Registered under this, the key onDisable removes it by; the callback captures this and must not
// outlive the component.
void HealthPickup::onEnable() { LevelHooks::onrespawn.add(this, [this] { onrevive(); }); }

void HealthPickup::onDisable() { LevelHooks::onrespawn.remove(this); }

void HealthPickup::start() { onrevive(); }

void HealthPickup::onrevive() {
    // Cleared first, so a revive does not list the same fighter twice.
    Players.clear();
    for (engine::SceneObject* player : world().findAllWithTag("Player")) Players.emplace_back(player);
}

void HealthPickup::lateUpdate() {
    // A pack already marked for destruction must not heal a second time.
    if (object().isDestroyPending()) return;
    const glm::vec3 here = transform().position();
    for (const auto& player : Players) {
        // Skips fighters that no longer exist. The range is exclusive: with pickUpRange 1, a
        // distance of exactly 1 is too far.
        if (!player || glm::distance(here, player->transform().position()) >= pickUpRange) continue;
        if (auto* health = player->getComponent<HealthSystem>()) health->AddHealth(RestoreHP);
        else engine::log::warning("no health system found on GameObject '" + player->name() + "'.");
        if (const engine::SceneObject* effect = pickupEffect.get())
            world().instantiate(*effect, here, effect->transform().localRotation);
        if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, here);
        world().destroy(object());
        return;  // one pack heals one fighter
    }
}

}  // namespace game
