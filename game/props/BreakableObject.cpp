/*
 * Answers a hit on a crate with a sound, a broken copy and perhaps a pickup thrown upwards. Hit
 * runs the whole sequence in one call, asks weaponDrop which weapon a draw gives, and leaves the
 * throwing to drop. Hits are not counted, so a crate with destroyOnHit off goes through it all
 * again next time.
 */
#include "game/props/BreakableObject.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void BreakableObject::start() {
    const int layer = world().layers().nameToLayer("DestroyableObject");
    if (layer >= 0) object().setLayer(layer);
    else engine::log::warning(object().path() + ": the project has no layer \"DestroyableObject\"");
}

void BreakableObject::Hit(DamageObject d) {
    const glm::vec3 here = transform().position();
    if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, here);

    if (const engine::SceneObject* broken = destroyedGO.get()) {
        glm::quat rotation = broken->transform().localRotation;
        if (orientToImpactDir && d.inflictor) {
            // Only x counts: with the crate at x 3, an attacker at x 5 gives side 1, and one at x
            // 1 gives -1 and a half turn about y.
            const float side = d.inflictor->transform().position().x - here.x >= 0.0f ? 1.0f : -1.0f;
            // Looking along world forward (+z) times side.
            rotation = side > 0.0f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                   : glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        }
        world().instantiate(*broken, here, rotation);
    }

    // With havehealth set and no health pickup, nothing drops; the weapons are no fallback. The
    // draw is a whole number from 0 to 99, so a spawnChance of 30 passes on 0 to 29.
    if (havehealth) {
        if (const engine::SceneObject* pack = health.get(); pack && spawnChance > world().random().range(0, 100))
            drop(*pack);
    } else if (!spawnItem.empty() && spawnChance > world().random().range(0, 100)) {
        randomnumber = world().random().range(0, static_cast<int>(spawnItem.size()));
        engine::log::info(object().path() + ": drawn item " + std::to_string(randomnumber));
        if (const engine::SceneObject* item = weaponDrop(randomnumber)) drop(*item);
    }

    if (destroyOnHit) world().destroy(object());
}

// Needs a filled spawnItem and an index within it, which Hit ensures. Index 0, or 3 and up, gives
// the first element.
const engine::SceneObject* BreakableObject::weaponDrop(int index) const {
    if (index == 1 || index == 2) {
        const int owned = world().store().getInt(keys::indexed(keys::Weapon, index), 0);
        engine::log::info(object().path() + ": weapon " + std::to_string(index) + " owned: " + std::to_string(owned));
        return owned == 1 ? spawnItem[static_cast<std::size_t>(index)].get() : nullptr;
    }
    return spawnItem.front().get();
}

void BreakableObject::drop(const engine::SceneObject& item) {
    engine::SceneObject& copy = world().instantiate(item, transform().position(), item.transform().localRotation);
    if (auto* body = copy.getComponent<engine::Rigidbody>()) body->setVelocity({0.0f, DropSpeed, 0.0f});
}

}  // namespace game
