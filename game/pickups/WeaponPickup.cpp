#include "game/pickups/WeaponPickup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/LevelHooks.h"
#include "game/player/PlayerCombat.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

namespace game {

void WeaponPickup::onEnable() { LevelHooks::onrespawn.add(this, [this] { onrevive(); }); }

void WeaponPickup::onDisable() { LevelHooks::onrespawn.remove(this); }

void WeaponPickup::start() {
    // A value the menu has not written yet (a level started without the menu) leaves the content's own value,
    // so such a weapon neither hits for nothing nor breaks at once.
    const int chosen = selections::WeaponSelection::_currentWeapon;
    const engine::KeyValueStore& store = world().store();
    const std::string damageKey = keys::indexed(keys::damage, chosen);
    const std::string durabilityKey = keys::indexed(keys::dura, chosen);
    if (store.hasKey(damageKey)) weapon.damageObject.damage = static_cast<float>(store.getInt(damageKey, 0));
    if (store.hasKey(durabilityKey)) weapon.timesToUse = store.getInt(durabilityKey, 0);
    onrevive();
}

void WeaponPickup::onrevive() {
    Players.clear();
    for (engine::SceneObject* player : world().findAllWithTag("Player")) Players.emplace_back(player);
}

void WeaponPickup::lateUpdate() {
    const glm::vec3 here = transform().position();
    for (const auto& player : Players) {
        if (!player) continue;
        const float distance = glm::distance(here, player->transform().position());
        if (distance < pickUpRange && !playerinRange) {
            playerinRange = player;
            player->sendMessage("ItemInRange", &object());
            return;
        }
        // Only the fighter that was told it is in range is told it has left.
        if (distance > pickUpRange && playerinRange == player) {
            player->sendMessage("ItemOutOfRange", &object());
            playerinRange.reset();
        }
    }
}

void WeaponPickup::OnPickup(engine::SceneObject* player) {
    if (object().isDestroyPending()) return;  // already picked up this frame
    if (const engine::SceneObject* effect = pickupEffect.get())
        world().instantiate(*effect, transform().position(), effect->transform().localRotation);
    GlobalAudioPlayer::PlaySFX(SFX);
    if (player) {
        if (auto* combat = player->getComponent<PlayerCombat>()) combat->equipWeapon(weapon);
    }
    world().destroy(object());
}

}  // namespace game
