/*
 * Shatters a prop and later removes it. Hits, the automatic timer and a falling box's landing all
 * lead to Crushing, which hides the whole prop, throws the pieces and schedules DestructObject.
 * Collisions and triggers share landOn, where landed_ lets one landing count. The static
 * isboxhitted is shared by all boxes and polled by the markers.
 */
#include "game/props/DestructionandFallingController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CamShake.h"
#include "game/enemy/EnemyActions.h"
#include "game/LevelHooks.h"
#include "game/props/Fallingobject.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/UnitAnimator.h"

namespace game {
namespace {
// The draw in landOn has 2 as its upper bound, so it must change along with this list.
const std::string HitTriggers[] = {"Hit1", "Hit2"};
}

void DestructionandFallingController::describe(engine::TypeBuilder<DestructionandFallingController>& type) {
    type.field("Chunks", &DestructionandFallingController::Chunks)
        .field("HidingObjs", &DestructionandFallingController::HidingObjs)
        .field("Health", &DestructionandFallingController::Health)
        .field("ExplosionForce", &DestructionandFallingController::ExplosionForce)
        .field("ChunksRotation", &DestructionandFallingController::ChunksRotation)
        .field("strength", &DestructionandFallingController::strength)
        .field("BreakByClick", &DestructionandFallingController::BreakByClick)
        .field("DestroyAftertime", &DestructionandFallingController::DestroyAftertime)
        .field("time", &DestructionandFallingController::time)
        .field("FX", &DestructionandFallingController::FX)
        .field("AutoDestroy", &DestructionandFallingController::AutoDestroy)
        .field("AutoDestTime", &DestructionandFallingController::AutoDestTime)
        .field("givedamage", &DestructionandFallingController::givedamage)
        .field("fallingobject", &DestructionandFallingController::fallingobject)
        .field("Fallingobj", &DestructionandFallingController::Fallingobj)
        .field("BoxDmg", &DestructionandFallingController::BoxDmg)
        .field("timesShattered", &DestructionandFallingController::timesShattered)
        .operation("Crushing", &DestructionandFallingController::Crushing)
        .operation("DestructObject", &DestructionandFallingController::DestructObject)
        .operation("aftergettinghitfn", &DestructionandFallingController::aftergettinghitfn)
        .operation("camerashake", &DestructionandFallingController::camerashake);
}

void DestructionandFallingController::start() {
    const int layer = world().layers().nameToLayer("DestroyableObject");
    if (layer >= 0) object().setLayer(layer);
    if (AutoDestroy) invoke("Crushing", AutoDestTime);
    // The pitch is drawn once here; Crushing later plays the sound with it.
    if (auto* sound = getComponent<engine::AudioSource>()) sound->pitch = world().random().range(0.7f, 1.1f);
    for (auto& part : HidingObjs)
        if (engine::SceneObject* shown = part.get()) shown->setActive(true);
    if (fallingobject) {
        // The marker showing its warning, not a pooled copy waiting hidden.
        world().forEachWithTag("Fallingobject", [this](engine::SceneObject& marker) {
            // The first active marker that carries the component is kept, and one set beforehand
            // is not replaced.
            if (!Fallingobj && marker.activeInHierarchy()) Fallingobj = marker.getComponent<Fallingobject>();
        });
    }
}

// The damage is ignored: a single hit shatters the prop, whatever Health holds.
void DestructionandFallingController::Hit(DamageObject) {
    if (!fallingobject) Crushing();
}

void DestructionandFallingController::onCollisionEnter(const engine::Collision& collision) {
    if (collision.object) landOn(*collision.object);
}

void DestructionandFallingController::onTriggerEnter(engine::Collider& other) { landOn(other.object()); }

void DestructionandFallingController::landOn(engine::SceneObject& other) {
    // A box can touch several colliders as it lands; without landed_ each contact would deal
    // damage and shatter it again.
    if (!fallingobject || landed_) return;
    const bool player = other.tag() == "Player";
    const bool enemy = other.tag() == "Enemy";
    if (player || enemy) {
        if (auto* health = other.getComponent<HealthSystem>()) health->SubstractHealth(givedamage);
        UnitAnimator* model = other.getComponentInChildren<UnitAnimator>();
        if (model) {
            model->ShowHitEffect();
            model->SetAnimatorTrigger(HitTriggers[world().random().range(0, 2)]);
        }
        // An enemy without a model animator takes the damage but does not end the fall.
        if (player || model) aftergettinghitfn();
        return;
    }
    if (other.layer() == world().layers().nameToLayer("Environment")) aftergettinghitfn();
}

// landed_ is set first, so contacts during or after the shattering are ignored. isboxhitted stays
// true from the first landing on, so a marker enabled later begins its 5-second wait on its first
// lateUpdate; that still outlasts the 2 seconds before its own box drops.
void DestructionandFallingController::aftergettinghitfn() {
    landed_ = true;
    camerashake();
    Crushing();
    isboxhitted = true;
    if (Fallingobject* marker = Fallingobj.get()) marker->hideWarning();
}

void DestructionandFallingController::camerashake() {
    engine::Camera* camera = engine::findMainCamera(world());
    if (!camera) return;
    if (auto* shake = camera->getComponent<CamShake>()) shake->Shake(LandingShake);
}

// Can run twice on one prop: with the default times, a hit at 1 second schedules the removal for
// 16 seconds, then the timer at 2 seconds shatters it again and asks for 17. Steps added here must
// bear repeating.
void DestructionandFallingController::Crushing() {
    ++timesShattered;
    for (auto& part : HidingObjs)
        if (engine::SceneObject* shown = part.get()) shown->setActive(false);
    if (engine::SceneObject* effect = FX.get()) effect->setActive(true);
    if (auto* sound = getComponent<engine::AudioSource>()) sound->play();

    if (auto* mesh = getComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
    if (auto* collider = getComponent<engine::Collider>()) collider->setEnabled(false);
    // With its collider off, a body still under gravity would fall through the ground; a kinematic
    // one stays where it broke.
    if (auto* body = getComponent<engine::Rigidbody>()) body->isKinematic = true;

    for (auto& chunk : Chunks) {
        engine::SceneObject* piece = chunk.get();
        if (!piece) continue;
        piece->setActive(true);
        auto* body = piece->getComponent<engine::Rigidbody>();
        if (!body) continue;
        const float r1 = world().random().range(-5.0f, 5.0f);
        const float r2 = world().random().range(-5.0f, 5.0f);
        // Force and torque follow each piece's own axes, so pieces placed at different angles fly
        // apart. With ChunksRotation 20 and draws from -5 to 5, each torque lies between -100 and
        // 100.
        body->addRelativeForce({0.0f, 0.0f, -ExplosionForce});
        body->addRelativeTorque({0.0f, 0.0f, -ChunksRotation * r1});
        body->addRelativeTorque({-ChunksRotation * r2, 0.0f, 0.0f});
    }
    // The announcement is made in DestructObject, so with DestroyAftertime off this path neither
    // removes the prop nor reports it destroyed.
    if (DestroyAftertime) invoke("DestructObject", time);
}

void DestructionandFallingController::DestructObject() {
    if (removed_) return;  // a second shattering scheduled a second removal: the first one wins
    removed_ = true;
    // A falling box goes without an announcement. With no listener on OnUnitDestroy the level's
    // progress is left alone too. The event comes before destroy, so listeners are handed an
    // object not yet destroyed.
    if (!fallingobject && EnemyActions::OnUnitDestroy.hasListeners()) {
        if (ILevelFlow* level = LevelHooks::level()) level->increaseprogress();
        EnemyActions::OnUnitDestroy.raise(&object());
    }
    world().destroy(object());
}

}  // namespace game
