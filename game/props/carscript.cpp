/*
 * Takes a car from its first hit to its removal. Each Hit gives effects, a possible drop and
 * damage in one call; once the hit points are 0, wrecked_ shuts out further hits and the routine
 * lasthit carries the car through burning, explosion and removal. Handles are checked at each use,
 * so a car lacking a part or effect skips just that step.
 */
#include "game/props/carscript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/camera/CamShake.h"
#include "game/progress/GlobalAudioPlayer.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void carscript::describe(engine::TypeBuilder<carscript>& type) {
    type.inherit<EnemyActions>()
        .field("hitSFX", &carscript::hitSFX)
        .field("explosionsfx", &carscript::explosionsfx)
        .field("destroyedGO", &carscript::destroyedGO)
        .field("box", &carscript::box)
        .field("fire", &carscript::fire)
        .field("explosion", &carscript::explosion)
        .field("startcolor", &carscript::startcolor)
        .field("colorEnd", &carscript::colorEnd)
        .field("orientToImpactDir", &carscript::orientToImpactDir)
        .field("destroyedScale", &carscript::destroyedScale)
        .field("body", &carscript::body)
        .field("spawnItem", &carscript::spawnItem)
        .field("healthSystem", &carscript::healthSystem)
        .field("spawnChance", &carscript::spawnChance)
        .operation("camerashake", &carscript::camerashake)
        .operation("Playsound", &carscript::Playsound)
        .operation("spawnitem", &carscript::spawnitem);
}

// Empty, so no inherited awake runs for a car.
void carscript::awake() {}

void carscript::start() {
    // Replaces whatever was set beforehand. Without a HealthSystem a hit still shakes, sounds and
    // may drop an item, but never wrecks the car.
    healthSystem = getComponent<HealthSystem>();
    if (!healthSystem) engine::log::error("No HealthSystem component found on " + object().name());
    if (engine::MeshRenderer* paint = body.get()) paint->material.color = startcolor;
    const int layer = world().layers().nameToLayer("DestroyableObject");
    if (layer >= 0) object().setLayer(layer);
}

void carscript::Hit(DamageObject d) {
    if (wrecked_) return;  // the wreck takes no more hits
    camerashake();
    Playsound();
    // Comes before the damage, so the wrecking hit can drop an item too.
    spawnitem();
    HealthSystem* health = healthSystem.get();
    if (health) health->SubstractHealth(d.damage);
    // One part is drawn per hit, and the same one may come up again. An attacker at an equal or
    // greater x leaves it unturned, any other gives a half turn about y; gravity then lets it
    // fall.
    if (!destroyedGO.empty() && orientToImpactDir && d.inflictor) {
        engine::Rigidbody* part =
            destroyedGO[static_cast<std::size_t>(world().random().range(0, static_cast<int>(destroyedGO.size())))].get();
        if (part) {
            const bool beyond = d.inflictor->transform().position().x >= transform().position().x;
            part->transform().localRotation = beyond ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                                     : glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
            part->useGravity = true;
        }
    }
    // The test is for exactly 0, so it relies on SubstractHealth stopping there. wrecked_ is set
    // before the routine starts, or a hit during the burning would start a second one.
    if (health && health->CurrentHp == 0.0f) {
        wrecked_ = true;
        startRoutine(lasthit());
    }
}

void carscript::camerashake() {
    engine::Camera* camera = engine::findMainCamera(world());
    if (!camera) return;
    if (auto* shake = camera->getComponent<CamShake>()) shake->Shake(HitShake);
}

void carscript::Playsound() {
    if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, transform().position());
}

void carscript::spawnitem() {
    const engine::SceneObject* item = spawnItem.get();
    // The draw is a whole number from 0 to 99, so a spawnChance of 100 passes each time and 0
    // never does.
    if (!item || !(spawnChance > static_cast<float>(world().random().range(0, 100)))) return;
    engine::SceneObject& copy = world().instantiate(*item, transform().position(), item->transform().localRotation);
    if (auto* drop = copy.getComponent<engine::Rigidbody>()) drop->setVelocity({0.0f, DropSpeed, 0.0f});
}

// DestroyUnit comes first, so the announcement does not wait out the 6 seconds until removal.
// Handles are fetched again after each wait, since their objects may have gone meanwhile.
engine::Routine carscript::lasthit() {
    DestroyUnit();
    transform().localScale = destroyedScale;
    if (engine::BoxCollider* collider = box.get()) collider->setEnabled(false);
    if (engine::SceneObject* shown = fire.get()) shown->setActive(true);
    co_await engine::waitSeconds(BurnSeconds);
    if (engine::SceneObject* shown = fire.get()) shown->setActive(false);
    if (engine::SceneObject* shown = explosion.get()) shown->setActive(true);
    if (!explosionsfx.empty()) GlobalAudioPlayer::PlaySFXAtPosition(explosionsfx, transform().position());
    if (engine::MeshRenderer* paint = body.get()) paint->material.color = colorEnd;
    co_await engine::waitSeconds(ExplodedSeconds);
    world().destroy(object());
}

}  // namespace game
